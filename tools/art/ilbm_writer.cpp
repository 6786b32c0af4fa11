// Writing ILBM files the way the game reads them: the header chunk length at
// byte 16, no "DY" before the BODY, the BODY last, every plane row packed on
// its own with ByteRun1 and never the control byte 128.
#include "art_tool.h"

namespace {

constexpr int maxPacket = 128;

struct Packet {
  bool repeat = false;
  int count = 0;               // bytes of output
  std::vector<uint8_t> bytes;  // the repeated byte, or the literal bytes
};

int packedSize(const Packet& packet) { return 1 + static_cast<int>(packet.bytes.size()); }

int runLength(const std::vector<uint8_t>& row, size_t at) {
  size_t end = at + 1;
  while (end < row.size() && row[end] == row[at] && end - at < maxPacket) ++end;
  return static_cast<int>(end - at);
}

// Runs of three or more become repeat packets, a run of two at the start of
// a packet too; the rest are literals.
std::vector<Packet> packRow(const std::vector<uint8_t>& row) {
  std::vector<Packet> packets;
  size_t at = 0;
  while (at < row.size()) {
    const int run = runLength(row, at);
    if (run >= 2) {
      packets.push_back({true, run, {row[at]}});
      at += static_cast<size_t>(run);
      continue;
    }
    Packet literal{false, 0, {}};
    while (at < row.size() && literal.count < maxPacket &&
           (literal.count == 0 || runLength(row, at) < 3)) {
      literal.bytes.push_back(row[at++]);
      ++literal.count;
    }
    packets.push_back(literal);
  }
  return packets;
}

Packet literalOf(uint8_t value, int count) {
  return {false, count, std::vector<uint8_t>(static_cast<size_t>(count), value)};
}

// Makes an odd packed row one byte longer (or three), keeping its output,
// so that the BODY needs no pad byte. Every row of two or more bytes has a
// packet other than a single literal byte.
void flipParity(std::vector<Packet>& packets) {
  for (size_t i = 0; i < packets.size(); ++i) {
    Packet& packet = packets[i];
    if (!packet.repeat && packet.count >= 2) {
      Packet rest{false, packet.count - 1, {packet.bytes.begin() + 1, packet.bytes.end()}};
      packet = {false, 1, {packet.bytes.front()}};
      packets.insert(packets.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
      return;
    }
    if (packet.repeat) {
      const uint8_t value = packet.bytes.front();
      const int count = packet.count;
      if (count == 2) {
        packet = literalOf(value, 2);
      } else {
        packet = literalOf(value, 2);
        const Packet rest = count == 3 ? literalOf(value, 1) : Packet{true, count - 2, {value}};
        packets.insert(packets.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
      }
      return;
    }
  }
}

void appendWord(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

void appendLong(std::vector<uint8_t>& out, size_t value) {
  appendWord(out, static_cast<int>(value >> 16 & 0xFFFF));
  appendWord(out, static_cast<int>(value & 0xFFFF));
}

void appendId(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

std::vector<uint8_t> planeRow(const IndexedImage& image, int y, int plane) {
  std::vector<uint8_t> row(static_cast<size_t>(image.width) / 8, 0);
  for (int x = 0; x < image.width; ++x) {
    if (image.pixels[static_cast<size_t>(y) * image.width + x] >> plane & 1) {
      row[static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> x % 8);
    }
  }
  return row;
}

std::vector<uint8_t> encodeBody(const IndexedImage& image, int planes) {
  std::vector<std::vector<Packet>> rows;
  size_t size = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int plane = 0; plane < planes; ++plane) {
      rows.push_back(packRow(planeRow(image, y, plane)));
      for (const Packet& packet : rows.back()) size += static_cast<size_t>(packedSize(packet));
    }
  }
  if (size % 2 == 1) flipParity(rows.back());
  std::vector<uint8_t> body;
  for (const auto& row : rows) {
    for (const Packet& packet : row) {
      body.push_back(static_cast<uint8_t>(packet.repeat ? 257 - packet.count : packet.count - 1));
      body.insert(body.end(), packet.bytes.begin(), packet.bytes.end());
    }
  }
  return body;
}

// The game looks for the first "D" directly followed by "Y" after the
// picture size; a colour byte 'D' before a 'Y' is nudged by one.
std::vector<uint8_t> colourMapWithoutDy(std::vector<uint8_t> colours) {
  for (size_t i = 0; i + 1 < colours.size(); ++i) {
    if (colours[i] == 'D' && colours[i + 1] == 'Y') colours[i] = 'D' + 1;
  }
  return colours;
}

}  // namespace

std::vector<uint8_t> encodeIlbm(const IndexedImage& image, int planes,
                                const std::vector<uint8_t>& colours) {
  const bool hercules = planes == 1;
  const std::vector<uint8_t> cmap = colourMapWithoutDy(colours);
  const std::vector<uint8_t> body = encodeBody(image, planes);
  std::vector<uint8_t> out;
  appendId(out, "FORM");
  appendLong(out, 4 + 8 + 20 + 8 + cmap.size() + 8 + body.size());
  appendId(out, "ILBM");
  appendId(out, "BMHD");
  appendLong(out, 20);
  appendWord(out, image.width);
  appendWord(out, image.height);
  appendWord(out, 0);  // x, y of the origin
  appendWord(out, 0);
  out.push_back(static_cast<uint8_t>(planes));
  out.push_back(0);  // no mask
  out.push_back(1);  // ByteRun1
  out.push_back(0);
  appendWord(out, 0);  // transparent colour
  // Pixel aspect of the 4:3 screen: 640 x 350 is 35:48, 720 x 348 is 29:45.
  out.push_back(hercules ? 29 : 35);
  out.push_back(hercules ? 45 : 48);
  appendWord(out, hercules ? 720 : 640);
  appendWord(out, hercules ? 348 : 350);
  appendId(out, "CMAP");
  appendLong(out, cmap.size());
  out.insert(out.end(), cmap.begin(), cmap.end());
  appendId(out, "BODY");
  appendLong(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
