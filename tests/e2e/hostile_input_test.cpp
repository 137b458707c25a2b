// Hostile input to the whole program: absurd exponents, a line of 300 MB,
// millions of lines of random bytes, NUL bytes, and a reader that goes away.
// Each gets a clear answer, in bounded time and memory, and the program
// writes nothing it shouldn't.

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "expected_texts.hpp"
#include "run_program.hpp"

namespace {

const std::string kWrong = "Falsche Eingabe!\n";

// The bound on the program's peak resident memory. The plain build stays near
// 6 MiB in these tests and the build under AddressSanitizer near 14 MiB, so
// one bound serves both; a program that held a whole line or every line
// would pass it by far.
constexpr long kPeakRssBoundKiB = 64L * 1024;

// Generous limits for runs through hundreds of megabytes, also under the
// sanitizers: a guard against a hang, not a measure of speed.
RunOptions big_run() {
    RunOptions options;
    options.time_limit = std::chrono::seconds(300);
    options.output_cap = std::size_t{128} << 20;
    options.peak_rss_launcher = PARABEL_PEAK_RSS;
    return options;
}

// Checks the measured peak and shows it in the test's output.
void expect_bounded_memory(const RunResult& r) {
    ASSERT_GT(r.peak_rss_kib, 0) << "no measurement";
    EXPECT_LT(r.peak_rss_kib, kPeakRssBoundKiB);
    std::printf("peak RSS of the program: %ld KiB (bound %ld KiB)\n", r.peak_rss_kib,
                kPeakRssBoundKiB);
}

void expect_clean_end(const RunResult& r, bool success) {
    ASSERT_FALSE(r.runaway) << "killed after running past the time limit or writing too much";
    ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
    if (success) {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
    } else {
        // A failure: status 1 and a one-line diagnostic.
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.starts_with("parabel: ") && r.err.ends_with("\n") &&
                    r.err.find('\n') == r.err.size() - 1)
            << r.err;
    }
}

// An entry whose exponent is 10^18 or more denotes a number of about 10^18
// digits: refused at once, whatever the sign, and however long the exponent's
// own digit string (up to the line bound of 1 MiB). With zero digits it is 0,
// like every entry whose digits are all zero.
TEST(HostileInput, ExponentOfTenToTheEighteen) {
    const std::string huge_exponent_digits = "1" + std::string(1'000'000, '0');
    const std::vector<std::string> refused = {
        "1e1000000000000000000",
        "1e-1000000000000000000",
        "-1E+1000000000000000000",
        "9.99e999999999999999999",
        "1e" + huge_exponent_digits,
        "-.5e-" + huge_exponent_digits,
        "\xD9\xA1"
        "e\xD9\xA1" +
            std::string(18, '0'),  // Arabic-Indic digits: ١e١000…0
    };
    for (const std::string& entry : refused) {
        SCOPED_TRACE(entry.substr(0, 40));
        const RunResult r = run_program(PARABEL_BINARY, entry + "\n2\n3\n-1\nj\n");
        expect_clean_end(r, true);
        EXPECT_EQ(r.out, kTitle + "a = " + kWrong + "a = b = c = " + kReport2_3_m1 + kQuestion);
    }

    // Zero digits: "a ≠ 0" at a, and 0 at b and c.
    const std::string zeros = "0e1000000000000000000\n1\n0e" + huge_exponent_digits +
                              "\n-0.000e-1000000000000000000\nj\n";
    const RunResult r = run_program(PARABEL_BINARY, zeros);
    expect_clean_end(r, true);
    EXPECT_EQ(r.out, kTitle + "a = a ≠ 0\na = b = c = " + kReport1_0_0 + kQuestion);
}

// A line of 300 MB without a line feed, then the end of input: the line is
// read past, never held, and the program ends as at any end of input. At a
// coefficient it is a failed entry; at the closing question it is no "j".
TEST(HostileInput, LongLineWithoutLineFeedThenEnd) {
    const std::string chunk(1 << 20, '7');
    struct Case {
        const char* name;
        std::string before;
        std::string output;
    };
    const Case cases[] = {
        {"at a", "", kTitle + "a = " + kWrong + "a = "},
        {"at the question", "1\n0\n0\n",
         kTitle + "a = b = c = " + kReport1_0_0 + kQuestion + "\n" + kTitle + "a = "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int fd = input_file();
        append_input(fd, c.before);
        for (int i = 0; i < 300; ++i) append_input(fd, chunk);
        const RunResult r = run_program(PARABEL_BINARY, fd, big_run());
        expect_clean_end(r, false);
        EXPECT_EQ(r.out, c.output);
        expect_bounded_memory(r);
    }
}

// Two million lines of random bytes at the prompt for a, then a good pass.
// Each line is a failed entry: it holds at least one ASCII character that no
// entry may contain. Memory stays bounded, however many lines come.
TEST(HostileInput, TwoMillionLinesOfRandomBytes) {
    constexpr int kLines = 2'000'000;
    const std::string poison = "xyz!#,;_~\x01";
    std::mt19937 random(20261215);
    const int fd = input_file();
    std::string block;
    for (int i = 0; i < kLines; ++i) {
        std::string line(random() % 64, '\0');
        bool poisoned = false;
        for (char& byte : line) {
            do byte = static_cast<char>(random());
            while (byte == '\n');
            poisoned = poisoned || poison.find(byte) != std::string::npos;
        }
        if (!line.empty() && !poisoned)
            line[random() % line.size()] = poison[random() % poison.size()];
        block += line;
        block += '\n';
        if (block.size() > (1 << 20)) {
            append_input(fd, block);
            block.clear();
        }
    }
    append_input(fd, block + "2\n3\n-1\nj\n");
    const RunResult r = run_program(PARABEL_BINARY, fd, big_run());
    expect_clean_end(r, true);

    std::string expected = kTitle;
    for (int i = 0; i < kLines; ++i) expected += "a = " + kWrong;
    expected += "a = b = c = " + kReport2_3_m1 + kQuestion;
    EXPECT_TRUE(r.out == expected)
        << "the output differs; " << r.out.size() << " bytes, expected " << expected.size();
    expect_bounded_memory(r);
}

// NUL bytes are no white space and no digit: an entry that holds one is a
// failed entry, and an answer that holds one is no "j". None is ever written.
TEST(HostileInput, NulBytesInEntriesAndAnswers) {
    using namespace std::string_literals;
    const std::string input =
        "\0\n"s   // a: a NUL alone
        "2\0\n"s  // a: after the digits
        "\0"s
        "2\n"s         // a: before them
        "1\0/2\n"s     // a: inside a fraction
        "2\n3\n-1\n"s  // accepted
        "j\0\n"s       // no "j": a new pass
        "1\n0\n0\n"s
        "\0j\n"s  // no "j": a new pass
        "2\n3\n-1\n"s
        "j\n"s;
    const RunResult r = run_program(PARABEL_BINARY, input);
    expect_clean_end(r, true);
    EXPECT_EQ(r.out, kTitle + "a = " + kWrong + "a = " + kWrong + "a = " + kWrong +
                         "a = " + kWrong + "a = b = c = " + kReport2_3_m1 + kQuestion + "\n" +
                         kTitle + "a = b = c = " + kReport1_0_0 + kQuestion + "\n" + kTitle +
                         "a = b = c = " + kReport2_3_m1 + kQuestion);
    EXPECT_EQ(r.out.find('\0'), std::string::npos);
}

// A reader that closes the pipe early, at once or after some output: the
// program's next write fails, and it ends with a diagnostic and status 1,
// never with 0 as if the reader had seen everything. Five thousand passes
// write far more than a pipe holds, so a write must fail.
// A reader that goes away early ends the program quietly, as it ends a
// filter: no diagnostic, and a status that is not success.
TEST(HostileInput, OutputToPipeClosedEarly) {
    std::string input;
    for (int i = 0; i < 5000; ++i) input += "2\n3\n-1\nn\n";
    input += "2\n3\n-1\nj\n";
    for (const std::size_t after : {std::size_t{0}, std::size_t{1000}, std::size_t{100'000}}) {
        SCOPED_TRACE(testing::Message() << "closed after " << after << " bytes");
        RunOptions options;
        options.close_stdout_after = after;
        const RunResult r = run_program(PARABEL_BINARY, input, options);
        ASSERT_FALSE(r.runaway);
        ASSERT_TRUE(r.exited) << "ended by signal " << r.signal;
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.size(), after);
    }
}

}  // namespace
