#!/usr/bin/env python3
"""noruka.exe's own protections, read from its PE header as the loader reads
them: address-space layout randomisation with high entropy (DYNAMIC_BASE,
HIGH_ENTROPY_VA), data execution prevention (NX_COMPAT), no section that is
both writable and executable, and a manifest asking for the rights of the
user who starts it (requestedExecutionLevel asInvoker), so that Windows
neither asks to elevate it nor virtualizes its file and registry access.

Usage: check-header.py EXE"""
import re
import struct
import subprocess
import sys

DYNAMIC_BASE = 0x0040
HIGH_ENTROPY_VA = 0x0020
NX_COMPAT = 0x0100
SCN_MEM_EXECUTE = 0x20000000
SCN_MEM_WRITE = 0x80000000


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def read_header(data):
    """The optional header's DllCharacteristics and each section's name and
    characteristics."""
    if data[:2] != b"MZ":
        fail("not an MZ file")
    (pe,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        fail("no PE signature")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    (magic,) = struct.unpack_from("<H", data, optional)
    if magic != 0x20B:
        fail(f"not a 64-bit (PE32+) program: optional header magic {magic:#x}")
    (characteristics,) = struct.unpack_from("<H", data, optional + 70)
    table = optional + optional_size
    found = []
    for i in range(sections):
        entry = table + 40 * i
        name = data[entry:entry + 8].rstrip(b"\0").decode("ascii", "replace")
        (flags,) = struct.unpack_from("<I", data, entry + 36)
        found.append((name, flags))
    return characteristics, found


def main():
    exe = sys.argv[1]
    with open(exe, "rb") as file:
        data = file.read()
    characteristics, sections = read_header(data)

    # The header as read here is the one binutils reads.
    listing = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], capture_output=True, text=True,
                             check=True).stdout
    match = re.search(r"^DllCharacteristics\s+([0-9a-fA-F]+)", listing, re.MULTILINE)
    if not match or int(match.group(1), 16) != characteristics:
        fail(f"DllCharacteristics read as {characteristics:#06x}, objdump says "
             f"{match.group(1) if match else 'nothing'}")

    for flag, name in ((DYNAMIC_BASE, "DYNAMIC_BASE"), (HIGH_ENTROPY_VA, "HIGH_ENTROPY_VA"),
                       (NX_COMPAT, "NX_COMPAT")):
        if not characteristics & flag:
            fail(f"{name} is not set (DllCharacteristics {characteristics:#06x})")

    # The code is executable and the data writable: the flags were read.
    if not any(flags & SCN_MEM_EXECUTE for _, flags in sections):
        fail(f"no executable section among {[name for name, _ in sections]}")
    if not any(flags & SCN_MEM_WRITE for _, flags in sections):
        fail(f"no writable section among {[name for name, _ in sections]}")
    both = [name for name, flags in sections if flags & SCN_MEM_EXECUTE and flags & SCN_MEM_WRITE]
    if both:
        fail(f"sections both writable and executable: {both}")

    manifest = re.search(rb"<assembly .*?</assembly>", data, re.DOTALL)
    if not manifest:
        fail("no manifest")
    levels = re.findall(rb"<requestedExecutionLevel\s+level=\"([^\"]*)\"", manifest.group(0))
    if levels != [b"asInvoker"]:
        fail(f"the manifest's requestedExecutionLevel is {levels}, not asInvoker alone")

    print(f"DllCharacteristics {characteristics:#06x}: DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT")
    for name, flags in sections:
        rights = ("r" if flags & 0x40000000 else "-") + ("w" if flags & SCN_MEM_WRITE else "-") + \
                 ("x" if flags & SCN_MEM_EXECUTE else "-")
        print(f"section {name:8} {rights}")
    print("manifest: requestedExecutionLevel asInvoker")


if __name__ == "__main__":
    main()
