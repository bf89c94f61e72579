# Writes the installed app's maskable icon from the program's icon: the same
# drawing shrunk into the middle, where a launcher's mask of any shape (a
# circle of 80 % of the side at the least) leaves it whole, on a ground that
# fills the square.
#   cmake -DICON=<noruka.svg> -DOUTPUT=<noruka-maskable.svg> -P MaskableIcon.cmake
file(READ ${ICON} svg)
string(REGEX REPLACE "^.*<svg[^>]*>" "" drawing "${svg}")
string(REGEX REPLACE "</svg>.*$" "" drawing "${drawing}")
string(REGEX REPLACE "[ \n]*<!--[^>]*-->" "" drawing "${drawing}")
# The body's corners lie 148 units from the middle of the 256-unit square;
# scaled by 0.68 they come within the circle of radius 102.4 (40 %).
file(WRITE ${OUTPUT} "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">
  <rect width=\"256\" height=\"256\" fill=\"#f6f3dc\"/>
  <g transform=\"translate(128 128) scale(0.68) translate(-128 -128)\">${drawing}</g>
</svg>
")
