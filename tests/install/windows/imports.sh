# What the Windows checks read from a program's import table, and the DLLs
# it may import. Sourced, not run.
#
# Windows looks for a DLL in the program's own folder first, unless it is one
# of its known DLLs, which it always takes from the system folder. A program
# started from the Downloads folder may therefore import only those, and
# comctl32, which the manifest's dependency takes from the side-by-side
# store. The list is the part of the known DLLs that Windows 7 and Windows
# 10 and 11 share (the registry's Session Manager\KnownDLLs).
known_dlls=(advapi32 clbcatq comdlg32 gdi32 imagehlp imm32 kernel32 msctf msvcrt normaliz nsi ole32 oleaut32
            psapi rpcrt4 sechost setupapi shell32 shlwapi user32 wldap32 ws2_32)
allowed_imports=("${known_dlls[@]}" comctl32)

# is_one_of NAME LIST...: NAME (any case, with or without ".dll") is in LIST.
is_one_of() {
  local name="${1,,}" item
  name="${name%.dll}"
  shift
  for item in "$@"; do [[ "$name" == "$item" ]] && return 0; done
  return 1
}

# imported_dlls EXE: the DLLs of the import table, in lower case, one a line.
imported_dlls() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*\([^[:space:]]*\).*/\1/p' |
    tr '[:upper:]' '[:lower:]'
}

# imported_functions EXE: "dll function" for each function imported by name.
# binutils' versions lay the rows out differently: 2.40 (Debian 12) puts a
# tab after the address ("\t82e0\t  283  GetTickCount"), 2.44 (Debian 13)
# spaces and an ordinal column ("\t000082e0  <none>  011b  GetTickCount"). A row of a DLL's table starts with its address in
# hexadecimal and ends with the function's name; the table ends at an empty
# line.
imported_functions() {
  x86_64-w64-mingw32-objdump -p "$1" | awk '
    /^[[:space:]]*DLL Name:/ { dll = tolower($3); next }
    /^[[:space:]]*$/ { dll = ""; next }
    dll && $1 ~ /^[0-9a-fA-F]+$/ && NF >= 2 && $NF ~ /^[A-Za-z_?@$][A-Za-z0-9_?@$]*$/ && $NF !~ /^[0-9a-fA-F]+$/ {
      print dll, $NF
    }'
}

# named_dlls EXE: the UTF-16 texts in the program that end in ".dll", in
# lower case: the libraries it loads or looks up by name at run time. A text
# may carry a character of what lies before it in the file ("gshcore.dll").
named_dlls() {
  x86_64-w64-mingw32-strings -el "$1" | grep -io '[a-z0-9_.-]*\.dll$' | tr '[:upper:]' '[:lower:]' | sort -u
}
