// The output line builder's numbers in fixed columns.
#include <string>

#include <gtest/gtest.h>

#include "common/text.hpp"

TEST(LineBuf, NumberInFixedColumns) {
  struct {
    long long value;
    int width;
    const char *text;
  } cases[] = {
      {42, 6, "    42"},
      {-7, 3, " -7"},
      {123456, 6, "123456"},
      {1234567, 6, "******"},
      {-12, 3, "-12"},
      {-123, 3, "***"},
      {0, 1, "0"},
      {10, 1, "*"},
      {5, 31, "                              5"},
      {5, 0, ""},
      {5, 32, ""},
  };
  for (auto &c : cases) {
    LineBuf line("<");
    line.addInt(c.value, c.width).add('>');
    EXPECT_EQ(std::string(line.view()), "<" + std::string(c.text) + ">")
        << c.value << " in " << c.width;
  }
}

TEST(LineBuf, NumberCutAtTheLineCapacity) {
  LineBuf line;
  line.blanks(LineBuf::CAPACITY - 2).addInt(12345, 5);
  EXPECT_EQ(line.len(), LineBuf::CAPACITY);
  EXPECT_EQ(std::string(line.view().substr(LineBuf::CAPACITY - 2)), "12");
}
