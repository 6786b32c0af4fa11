#!/usr/bin/env python3
"""Writes a copy of a save with one estate's title and cash set, for a tour
that needs a later stage of the game than a short script reaches.

Usage: raise_estate.py IN OUT --player P --title T --capital DM
The save keeps its layout: the title level of slot P is one byte at 14158 +
P - 1, its cash a little-endian 32-bit number at 17590 + 4 (P - 1)."""
import argparse
import struct

TITLE_LEVEL = 14158
CAPITAL = 17590
RECORD_SIZE = 17610


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("source")
    parser.add_argument("target")
    parser.add_argument("--player", type=int, required=True, choices=range(1, 5))
    parser.add_argument("--title", type=int, required=True, choices=range(1, 13))
    parser.add_argument("--capital", type=int, required=True)
    args = parser.parse_args()
    record = bytearray(open(args.source, "rb").read())
    if len(record) != RECORD_SIZE:
        raise SystemExit(f"{args.source}: not a save ({len(record)} bytes)")
    slot = args.player - 1
    record[TITLE_LEVEL + slot] = args.title
    record[CAPITAL + 4 * slot:CAPITAL + 4 * slot + 4] = struct.pack("<i", args.capital)
    open(args.target, "wb").write(record)


if __name__ == "__main__":
    main()
