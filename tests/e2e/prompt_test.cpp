// Output is held in a block buffer while input keeps coming, but a prompt
// must reach the user before the program waits for the answer. The program
// runs on pipes here, and each answer is written only after its prompt has
// arrived.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace {

// Reads from fd until the text read so far ends with want, or five seconds
// pass without it. Returns everything read.
std::string read_until(int fd, const std::string& want) {
    std::string got;
    char buffer[4096];
    while (got.size() < want.size() || got.compare(got.size() - want.size(), want.size(), want)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

void write_all(int fd, const std::string& text) {
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

TEST(Prompt, EachPromptArrivesBeforeTheProgramWaits) {
    std::signal(SIGPIPE, SIG_IGN);
    int to_program[2], from_program[2];
    ASSERT_EQ(::pipe(to_program), 0);
    ASSERT_EQ(::pipe(from_program), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(to_program[0], STDIN_FILENO);
        ::dup2(from_program[1], STDOUT_FILENO);
        for (int fd : {to_program[0], to_program[1], from_program[0], from_program[1]}) ::close(fd);
        ::execl(PARABEL_BINARY, PARABEL_BINARY, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(to_program[0]);
    ::close(from_program[1]);
    const int in = to_program[1], out = from_program[0];

    EXPECT_TRUE(read_until(out, "ein!\na = ").ends_with("a = "));
    write_all(in, "x\n");
    EXPECT_EQ(read_until(out, "a = "), "Falsche Eingabe!\na = ");
    write_all(in, "2\n");
    EXPECT_EQ(read_until(out, "b = "), "b = ");
    write_all(in, "3\n");
    EXPECT_EQ(read_until(out, "c = "), "c = ");
    write_all(in, "-1\n");
    EXPECT_TRUE(read_until(out, "(J/N) ").ends_with("Programm beenden? (J/N) "));
    write_all(in, "j\n");
    ::close(in);
    EXPECT_EQ(read_until(out, "never written"), "");
    ::close(out);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
