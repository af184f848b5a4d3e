/*
 * Fixes two formats byte by byte: Base85's text for 32-bit integers, and the layout that
 * VByteBuffer writes and reads. Both are tested in the two directions against literal values, then
 * with input that is too long, too short or not allowed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/toolbox/base85.h"
#include "foundation/toolbox/byte_buffer.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Base85Test, RoundTripsTheDigitTable) {
  // The values sit where the digit range or the length changes: 84 is the last single digit, 7224
  // = 84 * 85 + 84 the last pair, and 7225 = 85 * 85 the first text of three.
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0"}, {9, "9"}, {10, "A"}, {61, "z"}, {62, "!"}, {84, "~"}, {85, "10"}, {7224, "~~"}, {7225, "100"},
      {2147483646, "fB*mf"}, {2147483647, "fB*mg"}};
  for (auto [value, text] : cases) {
    EXPECT_EQ(Base85::To(value), text) << value;
    EXPECT_EQ(Base85::From(text), value) << text;
  }
  // Leading zeros add nothing: 1 * 85 + 0.
  EXPECT_EQ(Base85::From("010"), 85);
  EXPECT_EQ(Base85::From(""), 0);
  EXPECT_EQ(Base85::From(Base85::To(-1)), -1);
}

TEST(Base85Test, LongTextsWrapAndForeignCharactersThrow) {
  // Six digits exceed 32 bits; the sum wraps instead of overflowing.
  EXPECT_EQ(Base85::From("100000"), static_cast<int32_t>(static_cast<uint32_t>(85ull * 85 * 85 * 85 * 85)));
  // Appending "0" multiplies by 85, and modulo 2^32 that leaves 2147483563.
  EXPECT_EQ(Base85::From("fB*mg0"), static_cast<int32_t>(2147483647u * 85u));
  for (const char* bad : {"1 2", "\"", "ab,", "'", "\xC3\xA9"}) {
    EXPECT_THROW(Base85::From(bad), Base85FormatError) << bad;
  }
}

// Integers are written lowest byte first, but floats and doubles highest byte first. A string
// starts with a two-byte length that counts bytes, not characters, so one accented letter gives 2.
// WriteBytes adds no length.
TEST(ByteBufferTest, WireFormat) {
  struct Case {
    void (*write)(VByteBuffer&);
    Bytes want;
  };
  const Case cases[] = {
      {[](VByteBuffer& b) { b.WriteByte(0xAB); }, {0xAB}},
      {[](VByteBuffer& b) { b.WriteShort(0x1234); }, {0x34, 0x12}},
      {[](VByteBuffer& b) { b.WriteInt(1); }, {0x01, 0, 0, 0}},
      {[](VByteBuffer& b) { b.WriteInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
      {[](VByteBuffer& b) { b.WriteLong(0x0102030405060708); }, {8, 7, 6, 5, 4, 3, 2, 1}},
      {[](VByteBuffer& b) { b.WriteFloat(1.0f); }, {0x3F, 0x80, 0, 0}},
      {[](VByteBuffer& b) { b.WriteDouble(1.0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
      {[](VByteBuffer& b) { b.WriteString(""); }, {0, 0}},
      {[](VByteBuffer& b) { b.WriteString("\xC3\xA9"); }, {0x02, 0x00, 0xC3, 0xA9}},
      {[](VByteBuffer& b) { b.WriteBytes({9, 8}); }, {9, 8}},
  };
  for (const Case& c : cases) {
    VByteBuffer buffer;
    c.write(buffer);
    EXPECT_EQ(buffer.ToBytes(), c.want);
  }
}

TEST(ByteBufferTest, ReadsBackWhatWasWritten) {
  VByteBuffer out;
  out.WriteByte(7);
  // A snapshot: later writes to out must not change it.
  Bytes first = out.ToBytes();
  out.WriteShort(65535);
  out.WriteInt(-123456);
  out.WriteLong(-9876543210LL);
  out.WriteFloat(-2.5f);
  out.WriteDouble(3.25);
  out.WriteString("h\xC3\xA9llo");
  // WriteBytes stores no length, so this 3 is what ReadBytes without an argument uses to know how
  // much to take.
  out.WriteInt(3);
  out.WriteBytes({1, 2, 3});
  out.WriteBytes({4, 5});
  EXPECT_EQ(first, Bytes{7});

  VByteBuffer in(out.ToBytes());
  EXPECT_EQ(in.ReadByte(), 7);
  EXPECT_EQ(in.ReadShort(), 65535);
  EXPECT_EQ(in.ReadInt(), -123456);
  EXPECT_EQ(in.ReadLong(), -9876543210LL);
  EXPECT_EQ(in.ReadFloat(), -2.5f);
  EXPECT_EQ(in.ReadDouble(), 3.25);
  EXPECT_EQ(in.ReadString(), "h\xC3\xA9llo");
  EXPECT_EQ(in.ReadBytes(), (Bytes{1, 2, 3}));
  // Fewer bytes than asked: what is left.
  EXPECT_EQ(in.ReadBytes(10), (Bytes{4, 5}));
  EXPECT_EQ(in.ReadBytes(1), Bytes{});
  // Typed reads throw at the end of the data, whereas ReadBytes with a count returns what is left.
  EXPECT_THROW(in.ReadInt(), VByteBufferError);
}

TEST(ByteBufferTest, WrongModeAndClosedBuffersThrow) {
  VByteBuffer reader(Bytes{1, 2});
  EXPECT_THROW(reader.WriteByte(1), VByteBufferError);
  EXPECT_THROW(reader.ReadInt(), VByteBufferError);
  // The failed ReadInt consumed nothing, so both bytes are still there to be read.
  EXPECT_EQ(reader.ReadShort(), 0x0201);
  VByteBuffer writer;
  EXPECT_THROW(writer.ReadByte(), VByteBufferError);
  writer.Close();
  EXPECT_THROW(writer.WriteByte(1), VByteBufferError);
  EXPECT_THROW(writer.ToBytes(), VByteBufferError);
}

}  // namespace
