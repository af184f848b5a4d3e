/*
 * Encodes and decodes binary messages over one byte vector. The constructor fixes the mode:
 * writing appends to the end of stream_, reading moves position_ forward through it, and Close
 * ends both. Numbers pass through the little-endian and big-endian helpers, and variable-length
 * data is read through Take. The stream holds no type marks, so values must be read in the order
 * and widths in which they were written.
 */
#include "foundation/toolbox/byte_buffer.h"

#include <algorithm>
#include <bit>

#include "engine/core/utf.h"

VByteBuffer::VByteBuffer() : mode_(Mode::Write) {}

VByteBuffer::VByteBuffer(std::vector<uint8_t> data) : mode_(Mode::Read), stream_(std::move(data)) {}

void VByteBuffer::RequireMode(Mode mode) const {
  // Closed is tested first, so a buffer used after Close reports that rather than a mode mismatch.
  if (mode_ == Mode::Closed) throw VByteBufferError("VByteBuffer used after Close");
  if (mode_ != mode) throw VByteBufferError(mode == Mode::Write ? "VByteBuffer is reading" : "VByteBuffer is writing");
}

void VByteBuffer::WriteLittle(uint64_t value, int bytes) {
  RequireMode(Mode::Write);
  // Shifts out the lowest byte first: WriteShort(0x0102) appends 02 01.
  for (int i = 0; i < bytes; ++i) stream_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void VByteBuffer::WriteBig(uint64_t value, int bytes) {
  RequireMode(Mode::Write);
  // Highest byte first: WriteFloat(1.0f) has the bits 0x3F800000 and appends 3F 80 00 00.
  for (int i = bytes - 1; i >= 0; --i) stream_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void VByteBuffer::WriteByte(uint8_t value) { WriteLittle(value, 1); }
void VByteBuffer::WriteShort(uint16_t value) { WriteLittle(value, 2); }
void VByteBuffer::WriteInt(int32_t value) { WriteLittle(static_cast<uint32_t>(value), 4); }
void VByteBuffer::WriteLong(int64_t value) { WriteLittle(static_cast<uint64_t>(value), 8); }
void VByteBuffer::WriteFloat(float value) { WriteBig(std::bit_cast<uint32_t>(value), 4); }
void VByteBuffer::WriteDouble(double value) { WriteBig(std::bit_cast<uint64_t>(value), 8); }

void VByteBuffer::WriteString(std::string_view text) {
  WriteShort(static_cast<uint16_t>(text.size()));
  stream_.insert(stream_.end(), text.begin(), text.end());
}

void VByteBuffer::WriteBytes(const std::vector<uint8_t>& bytes) {
  RequireMode(Mode::Write);
  stream_.insert(stream_.end(), bytes.begin(), bytes.end());
}

std::vector<uint8_t> VByteBuffer::Take(size_t count) {
  RequireMode(Mode::Read);
  // position_ never passes the stream's size, so the subtraction cannot wrap; capping count also
  // keeps the end iterator in range.
  count = std::min(count, stream_.size() - position_);
  std::vector<uint8_t> bytes(stream_.begin() + static_cast<std::ptrdiff_t>(position_),
                             stream_.begin() + static_cast<std::ptrdiff_t>(position_ + count));
  position_ += count;
  return bytes;
}

uint64_t VByteBuffer::ReadLittle(int bytes) {
  RequireMode(Mode::Read);
  // Checked before any byte is consumed, so a failed read leaves position_ where it was.
  if (stream_.size() - position_ < static_cast<size_t>(bytes)) throw VByteBufferError("VByteBuffer read past the end");
  uint64_t value = 0;
  // Widening to 64 bits first is needed for ReadLong, whose shifts reach 56.
  for (int i = 0; i < bytes; ++i) value |= uint64_t{stream_[position_++]} << (8 * i);
  return value;
}

uint64_t VByteBuffer::ReadBig(int bytes) {
  RequireMode(Mode::Read);
  if (stream_.size() - position_ < static_cast<size_t>(bytes)) throw VByteBufferError("VByteBuffer read past the end");
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | stream_[position_++];
  return value;
}

uint8_t VByteBuffer::ReadByte() { return static_cast<uint8_t>(ReadLittle(1)); }
uint16_t VByteBuffer::ReadShort() { return static_cast<uint16_t>(ReadLittle(2)); }
int32_t VByteBuffer::ReadInt() { return static_cast<int32_t>(static_cast<uint32_t>(ReadLittle(4))); }
int64_t VByteBuffer::ReadLong() { return static_cast<int64_t>(ReadLittle(8)); }
float VByteBuffer::ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadBig(4))); }
double VByteBuffer::ReadDouble() { return std::bit_cast<double>(ReadBig(8)); }

std::string VByteBuffer::ReadString() {
  std::vector<uint8_t> bytes = Take(ReadShort());
  // Invalid UTF-8 becomes U+FFFD, as a text decoder would make it.
  return engine::utf::ToUtf8(engine::utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// Pairs with a WriteInt of the count followed by WriteBytes.
std::vector<uint8_t> VByteBuffer::ReadBytes() { return ReadBytes(ReadInt()); }

// A negative count cast to size_t would become huge and make Take return everything left; it gives
// an empty block instead.
std::vector<uint8_t> VByteBuffer::ReadBytes(int32_t count) { return Take(count > 0 ? static_cast<size_t>(count) : 0); }

std::vector<uint8_t> VByteBuffer::ToBytes() const {
  RequireMode(Mode::Write);
  return stream_;
}

void VByteBuffer::Close() {
  mode_ = Mode::Closed;
  stream_.clear();
  stream_.shrink_to_fit();
  position_ = 0;
}
