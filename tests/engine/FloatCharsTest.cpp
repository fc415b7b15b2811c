// The C-library forms of floating-point to_chars / from_chars that the browser build uses: they
// must accept, refuse and read exactly what the standard ones do here, and write text that reads
// back as the same value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/base/FloatChars.h"

namespace {

// Reads the same text with both parsers and compares the error, the place where reading stopped
// and the value. The end pointer matters as much as the value: "1.5abc" must stop after three
// characters.
template <typename T>
void expectSameParse(const std::string& text) {
    T ours = 7, theirs = 7;
    auto a = eng::floatFromCharsC(text.data(), text.data() + text.size(), ours);
    auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
    EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << "'" << text << "'";
    // The value is compared only after success, since a failed read has no result to speak of. NaN
    // needs its own branch because it does not equal itself.
    if (a.ec == std::errc() && b.ec == std::errc()) {
        if (std::isnan(theirs))
            EXPECT_TRUE(std::isnan(ours)) << text;
        else
            EXPECT_EQ(ours, theirs) << "'" << text << "'";
    }
}

TEST(FloatCharsTest, ReadsWhatTheStandardReadsAndRefusesWhatItRefuses) {
    // Each text is read as float and as double because the answers differ: 1e39 is too large for a
    // float but fine for a double, while 1e400 is too large for both. The leading space and plus
    // sign are accepted by strtod but refused by from_chars, and "0x10" stops after the zero.
    const char* const texts[] = {
        "0",
        "-0",
        "1",
        "0.1",
        "1.5e3",
        "1E-3",
        ".5",
        "5.",
        "-2.25",
        "3.4028235e38",
        "1e39",
        "1e-50",
        "1e-320",
        "1e400",
        "3.4028236e38",
        "3.4028237e38",
        "0x10",
        "inf",
        "-inf",
        "nan",
        "1.5abc",
        "12 ",
        "",
        " 1",
        "+1",
        "-",
        "e5",
        "abc",
    };
    for (const char* t : texts) {
        expectSameParse<float>(t);
        expectSameParse<double>(t);
    }
}

TEST(FloatCharsTest, WritesTheShortestTextThatReadsBackTheSameValue) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            0.1f,
                            1.0f / 3,
                            100.0f,
                            123456789.0f,
                            1e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        char ours[64], theirs[64];
        auto a = eng::floatToCharsC(ours, ours + sizeof ours, v);
        auto b = std::to_chars(theirs, theirs + sizeof theirs, v);
        ASSERT_EQ(a.ec, std::errc());
        // Neither function writes a terminating null, so the text ends at the returned pointer.
        std::string text(ours, a.ptr), standard(theirs, b.ptr);
        float back = 0;
        ASSERT_EQ(eng::floatFromCharsC(text.data(), text.data() + text.size(), back).ec, std::errc()) << text;
        EXPECT_EQ(back, v) << text;
        // 0.0 and -0.0 compare equal, so a lost minus sign would pass the check above.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
        // As short as the standard's shortest text, give or take an exponent ("e+08").
        EXPECT_LE(text.size(), standard.size() + 4) << text << " vs " << standard;
    }
    // 0.125 cannot be written in two characters. The writer must report that it does not fit
    // rather than cut the number short.
    char tiny[2];
    EXPECT_EQ(eng::floatToCharsC(tiny, tiny + sizeof tiny, 0.125f).ec, std::errc::value_too_large);
}

}  // namespace
