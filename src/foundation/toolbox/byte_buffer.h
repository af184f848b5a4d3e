// Binary messages over an in-memory byte stream: integers little-endian, floats and doubles
// big-endian, texts as a 16-bit byte count and their UTF-8 bytes. A buffer made without data writes;
// one made with data reads exactly those bytes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reading past the end of a fixed-size value, or using a buffer in the wrong mode or after Close.
class VByteBufferError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class VByteBuffer {
 public:
  VByteBuffer();
  explicit VByteBuffer(std::vector<uint8_t> data);

  // Writing
  void WriteByte(uint8_t value);
  void WriteShort(uint16_t value);
  void WriteInt(int32_t value);
  void WriteLong(int64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  // The byte count is kept modulo 65536.
  void WriteString(std::string_view text);
  // The bytes as they are, with no count.
  void WriteBytes(const std::vector<uint8_t>& bytes);

  // Reading; texts and blocks give what is left when fewer bytes remain.
  uint8_t ReadByte();
  uint16_t ReadShort();
  int32_t ReadInt();
  int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  std::string ReadString();
  // A 32-bit count first, then that many bytes.
  std::vector<uint8_t> ReadBytes();
  std::vector<uint8_t> ReadBytes(int32_t count);

  // Everything written so far, as often as asked.
  std::vector<uint8_t> ToBytes() const;
  void Flush() {}
  void Close();

 private:
  enum class Mode { Write, Read, Closed };
  void RequireMode(Mode mode) const;
  void WriteLittle(uint64_t value, int bytes);
  void WriteBig(uint64_t value, int bytes);
  uint64_t ReadLittle(int bytes);
  uint64_t ReadBig(int bytes);
  std::vector<uint8_t> Take(size_t count);

  Mode mode_;
  std::vector<uint8_t> stream_;
  size_t position_ = 0;
};
