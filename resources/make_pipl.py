#!/usr/bin/env python3
"""Makes a plug-in's property-list bytes from its description (a *.pipl.json file).

The host reads these bytes before it calls the plug-in, so their layout is fixed: a 16-bit 1, a
32-bit list version 0, the property count, then each property as vendor, key, id 0, value length
and the value padded with zero bytes to a multiple of 4. Numbers are little-endian; a four-character
code is a 32-bit number whose most significant byte is its first character.

The version's major and minor numbers come from the build (--version, project(VERSION) in
CMakeLists.txt); the description gives the fix level, stage and build of the same word.

Writes the raw bytes (--bin), and optionally a C file that places them in the ELF section .pipl of
a Linux module (--c) and a resource script that makes them resource PIPL 16000 of a Windows
module (--rc).
"""

import argparse
import json
import struct
import sys

VENDOR = "8BIM"
RESOURCE_ID = 16000
# United States English: primary language 0x09, sub-language 0x01, together 1033.
RESOURCE_LANGUAGE = (0x09, 0x01)


def number(value):
    """A JSON integer, or a string such as "0x180001" for the words that read better in hex."""
    return int(value, 0) if isinstance(value, str) else int(value)


def four_cc(code):
    data = code.encode("ascii")
    if len(data) != 4:
        raise ValueError(f"four-character code {code!r} is not four characters")
    return struct.pack("<I", int.from_bytes(data, "big"))


def padded(data, length):
    if len(data) > length:
        raise ValueError(f"{data!r} does not fit in {length} bytes")
    return data + bytes(length - len(data))


def round_up4(n):
    return (n + 3) & ~3


def pascal(text):
    data = text.encode("ascii")
    if len(data) > 255:
        raise ValueError(f"{text!r} is too long for a Pascal string")
    return padded(bytes([len(data)]) + data, round_up4(1 + len(data)))


def c_string(text):
    data = text.encode("ascii") + b"\0"
    return padded(data, round_up4(len(data)))


STAGES = {"develop": 0, "alpha": 1, "beta": 2, "release": 3}


def version_word(version, parts):
    """The word PF_VERSION makes: major (5 bits), minor, fix (4 bits each), stage (2), build (9)."""
    major, minor = (int(n) for n in version.split("."))
    fields = [(major, 0x1F, 19), (minor, 0xF, 15), (parts["fix"], 0xF, 11),
              (STAGES[parts["stage"]], 0x3, 9), (parts["build"], 0x1FF, 0)]
    word = 0
    for value, mask, shift in fields:
        if not 0 <= value <= mask:
            raise ValueError(f"version {version} {parts}: {value} does not fit in its field")
        word |= value << shift
    return word


def u16s(values):
    return b"".join(struct.pack("<H", number(v)) for v in values)


def u32(value):
    return struct.pack("<I", number(value))


def properties(d, version):
    """The twelve properties in the order the host expects them."""
    return [
        ("kind", four_cc(d["kind"])),
        ("name", pascal(d["name"])),
        ("catg", pascal(d["category"])),
        ("8664", c_string(d["entryPoint"])),
        ("ePVR", u16s(d["propertyListVersion"])),
        ("eSVR", u16s(d["specVersion"])),
        ("eVER", u32(version_word(version, d["version"]))),
        ("eINF", u16s([d["infoFlags"]])),
        ("eGLO", u32(d["globalFlags"])),
        ("eGL2", u32(d["globalFlags2"])),
        ("eMNA", pascal(d["name"])),
        ("aeFL", u32(d["reservedInfo"])),
    ]


def property_list(d, version):
    props = properties(d, version)
    out = bytearray(struct.pack("<HII", 1, 0, len(props)))
    for key, value in props:
        out += four_cc(VENDOR) + four_cc(key) + struct.pack("<II", 0, len(value))
        out += padded(value, round_up4(len(value)))
    return bytes(out)


def c_source(data, source):
    rows = [", ".join(f"0x{b:02x}" for b in data[i:i + 12]) for i in range(0, len(data), 12)]
    body = ",\n    ".join(rows)
    return (
        f"/* Generated from {source} by make_pipl.py. */\n"
        "/* The host finds the property list by its section name, so it must survive linking\n"
        "   although no code refers to it. */\n"
        "/* The section must hold the list and nothing else: clang's AddressSanitizer would pad the\n"
        "   array with a redzone. */\n"
        "#if defined(__clang__)\n"
        '__attribute__((no_sanitize("address")))\n'
        "#endif\n"
        f'__attribute__((section(".pipl"), used)) static const unsigned char propertyList[{len(data)}] = {{\n'
        f"    {body}\n}};\n"
    )


def rc_source(bin_path):
    escaped = bin_path.replace("\\", "/")
    lang, sub = RESOURCE_LANGUAGE
    return f'LANGUAGE 0x{lang:02x}, 0x{sub:02x}\n{RESOURCE_ID} PIPL "{escaped}"\n'


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("description")
    parser.add_argument("--version", required=True, help="MAJOR.MINOR")
    parser.add_argument("--bin", required=True)
    parser.add_argument("--c")
    parser.add_argument("--rc")
    args = parser.parse_args(argv)

    with open(args.description, encoding="utf-8") as f:
        data = property_list(json.load(f), args.version)
    with open(args.bin, "wb") as f:
        f.write(data)
    if args.c:
        with open(args.c, "w", encoding="ascii") as f:
            f.write(c_source(data, args.description.rsplit("/", 1)[-1]))
    if args.rc:
        with open(args.rc, "w", encoding="ascii") as f:
            f.write(rc_source(args.bin))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
