// Line editing at a terminal, through libedit.

#include <fcntl.h>
#include <histedit.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <string>

#include "console/line_reader.hpp"
#include "console/output.hpp"
#include "console/utf8.hpp"

namespace {

// How many entries the up and down arrows can walk back through.
constexpr int kHistoryEntries = 1000;

// libedit decodes keys and measures the line in the character type of the
// locale. The program reads and writes UTF-8 whatever the environment says,
// so that is the character type: C.UTF-8, or the environment's where a C
// library lacks it. Nothing else of the locale is set, and numbers keep
// their C form.
void use_utf8_ctype() {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
}

class EditReader final : public LineReader {
public:
    EditReader();
    ~EditReader() override;
    EditReader(const EditReader&) = delete;
    EditReader& operator=(const EditReader&) = delete;

    std::optional<Line> read_line(std::string_view prompt) override;
    void remember(const Line& line) override;

private:
    static EditReader& of(EditLine* editor);
    static char* prompt_of(EditLine* editor);
    static int read_char(EditLine* editor, wchar_t* c);
    bool read_byte(unsigned char& byte);
    void catch_up();

    FILE* quiet_ = nullptr;  // libedit's error stream
    int keys_ = -1;          // the terminal opened anew for reading keys without waiting
    EditLine* editor_ = nullptr;
    HistoryW* history_ = nullptr;
    std::string prompt_;
    std::wstring wide_;   // the line last read, as libedit holds it
    std::string text_;    // the same in UTF-8
    std::string unread_;  // bytes read ahead of a sequence they do not belong to
    bool eof_ = false;
};

// What the signal handlers share with the reader. A handler can reach
// nothing else, so this is the one state kept outside the reader: the
// terminal's modes from before libedit changed them, and flags for the
// reader to act on once its read comes back.
termios normal_modes{};
volatile std::sig_atomic_t continued = 0;  // the program goes on after a stop (Ctrl-Z, then fg)
volatile std::sig_atomic_t resized = 0;    // the window changed its size

// The signals that end the program, and those that stop it.
constexpr int kEnding[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr int kStopping[] = {SIGTSTP, SIGTTIN, SIGTTOU};

void set_handler(int signo, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read that a stop or a resize broke off must come back,
    // so that the reader redraws the line.
    sigaction(signo, &action, nullptr);
}

// Puts the terminal back in its normal mode, then lets the signal do what it
// does by default to this process alone: end it (the parent then sees it
// ended by that signal) or stop it. libedit's own handling would end the
// program with kill(0, signo), signalling every process of its group a
// second time, the shell or make that started it among them. After a stop,
// the terminal gets the modes of the line editor back.
extern "C" void restore_terminal_and_raise(int signo) {
    const int saved_errno = errno;
    termios editing{};
    const bool editing_known = ::tcgetattr(STDIN_FILENO, &editing) == 0;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &normal_modes);
    set_handler(signo, SIG_DFL);
    sigset_t only{};
    sigemptyset(&only);
    sigaddset(&only, signo);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signo);
    // Back from a stop.
    set_handler(signo, &restore_terminal_and_raise);
    if (editing_known) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &editing);
    errno = saved_errno;
}

// A stream that takes every byte and keeps none.
FILE* open_discarding_stream() {
    cookie_io_functions_t discard{};
    discard.write = [](void*, const char*, std::size_t size) { return static_cast<ssize_t>(size); };
    return ::fopencookie(nullptr, "w", discard);
}

// The terminal of standard input, opened once more with reads that never
// wait. A stop (Ctrl-Z) throws away the keys not yet read, also those that
// made the terminal readable a moment before, so a read after the wait for a
// key must not wait itself. The new open file has its own flags: the shell
// that shares standard input keeps its waiting reads. Standard input itself
// where the terminal cannot be opened again.
int open_keys() {
    const char* name = ::ttyname(STDIN_FILENO);
    const int fd =
        name != nullptr ? ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    return fd >= 0 ? fd : STDIN_FILENO;
}

EditReader::EditReader() {
    use_utf8_ctype();
    // libedit's complaints (an unknown terminal type, a faulty ~/.editrc) are
    // in English and about the library, not the program: they go nowhere.
    // Without a terminal description it edits the line as on a dumb terminal.
    quiet_ = open_discarding_stream();
    keys_ = open_keys();
    editor_ = el_init("parabel", stdin, stdout, quiet_ != nullptr ? quiet_ : stderr);
    el_set(editor_, EL_CLIENTDATA, this);
    el_set(editor_, EL_EDITOR, "emacs");
    // Tab completes nothing here: it goes into the line, as white space.
    el_set(editor_, EL_BIND, "^I", "ed-insert", nullptr);
    // Ctrl-U deletes from the cursor back to the start of the line, as in
    // bash and readline (libedit's emacs keys delete the whole line).
    el_set(editor_, EL_BIND, "^U", "vi-kill-line-prev", nullptr);
    el_set(editor_, EL_PROMPT, &EditReader::prompt_of);
    el_wset(editor_, EL_GETCFN, &EditReader::read_char);
    // Ctrl-C and the other signals that end or stop the program find the
    // terminal in its normal mode (restore_terminal_and_raise); the line is
    // drawn again where the read that a stop or a resize broke off comes back.
    el_set(editor_, EL_SIGNAL, 0);
    ::tcgetattr(STDIN_FILENO, &normal_modes);
    for (const int signo : kEnding) set_handler(signo, &restore_terminal_and_raise);
    for (const int signo : kStopping) set_handler(signo, &restore_terminal_and_raise);
    set_handler(SIGCONT, [](int) { continued = 1; });
    set_handler(SIGWINCH, [](int) { resized = 1; });
    history_ = history_winit();
    HistEventW event;
    history_w(history_, &event, H_SETSIZE, kHistoryEntries);
    el_wset(editor_, EL_HIST, history_w, history_);
    // ~/.editrc, or the file named by EDITRC.
    el_source(editor_, nullptr);
}

EditReader::~EditReader() {
    for (const int signo : kEnding) set_handler(signo, SIG_DFL);
    for (const int signo : kStopping) set_handler(signo, SIG_DFL);
    set_handler(SIGCONT, SIG_DFL);
    set_handler(SIGWINCH, SIG_DFL);
    el_end(editor_);
    history_wend(history_);
    if (quiet_ != nullptr) std::fclose(quiet_);
    if (keys_ != STDIN_FILENO) ::close(keys_);
}

EditReader& EditReader::of(EditLine* editor) {
    void* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return *static_cast<EditReader*>(self);
}

char* EditReader::prompt_of(EditLine* editor) {
    return of(editor).prompt_.data();
}

// Acts on a stop or a resize that came since the last key. Back from a stop,
// the shell has written its own lines meanwhile, so the prompt and the line
// typed so far are drawn again on a fresh line, as libedit's own reader
// does. After a resize the line is laid out for the new width.
void EditReader::catch_up() {
    if (resized != 0) {
        resized = 0;
        el_resize(editor_);
    }
    if (continued != 0) {
        continued = 0;
        el_set(editor_, EL_REFRESH);
    }
}

// The next byte from the terminal, or false at its end or on an error.
//
// A stop can come at any moment, also while the line is being drawn and no
// read is waiting for a key. So SIGCONT and SIGWINCH are held back while the
// flags are checked, and let through only while ppoll waits for a key: one
// that comes between the check and the wait then breaks the wait off, and
// the line is drawn again before the next key, never after it.
bool EditReader::read_byte(unsigned char& byte) {
    if (!unread_.empty()) {
        byte = static_cast<unsigned char>(unread_.front());
        unread_.erase(0, 1);
        return true;
    }
    sigset_t held{};
    sigemptyset(&held);
    sigaddset(&held, SIGCONT);
    sigaddset(&held, SIGWINCH);
    sigset_t waiting{};
    ::sigprocmask(SIG_BLOCK, &held, &waiting);
    bool read = false;
    for (;;) {
        catch_up();
        pollfd key{keys_, POLLIN, 0};
        if (::ppoll(&key, 1, nullptr, &waiting) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        const ssize_t n = ::read(keys_, &byte, 1);
        if (n == 1) {
            read = true;
            break;
        }
        // Nothing to read after all: a stop threw the keys away.
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) break;
    }
    ::sigprocmask(SIG_SETMASK, &waiting, nullptr);
    return read;
}

// Reads one character for libedit from the terminal's raw bytes. libedit's
// own reader drops bytes that are not UTF-8, so that "1" and the byte 0xBD
// would read as 1. Here each byte that starts no well-formed sequence becomes
// the lone surrogate U+DC00 + byte: no UTF-8 text decodes to one, and the
// line that holds it is no text, as it would be in a pipe. Returns 1 with a
// character, 0 at the end of input.
int EditReader::read_char(EditLine* editor, wchar_t* c) {
    EditReader& self = of(editor);
    unsigned char bytes[4];
    if (!self.read_byte(bytes[0])) return 0;
    std::size_t n = 1;
    const std::size_t length = utf8_length_from_lead(bytes[0]);
    // A byte that continues no sequence ends it early, to be read again.
    while (n < length && self.read_byte(bytes[n]) && (bytes[n++] & 0xC0) == 0x80) {
    }
    const std::string_view sequence(reinterpret_cast<const char*>(bytes), n);
    std::size_t pos = 0;
    const std::int32_t code_point = decode_utf8(sequence, pos);
    self.unread_.insert(0, sequence.substr(pos));
    *c = static_cast<wchar_t>(code_point >= 0 ? code_point : 0xDC00 + bytes[0]);
    return 1;
}

std::optional<Line> EditReader::read_line(std::string_view prompt) {
    if (eof_) return std::nullopt;
    // libedit draws the prompt itself, to redraw it while the line is edited.
    prompt_.assign(prompt);
    flush_out();
    int count = 0;
    const wchar_t* edited = el_wgets(editor_, &count);
    if (edited == nullptr || count <= 0) {  // Ctrl-D on an empty line, or the terminal is gone
        // libedit leaves the line open after its ^D: end it, so that what
        // follows (a diagnostic, a shell's prompt) starts on a line of its own.
        eof_ = true;
        write_out("\n");
        return std::nullopt;
    }
    wide_.assign(edited, static_cast<std::size_t>(count));
    if (wide_.ends_with(L'\n')) wide_.pop_back();
    text_.clear();
    bool valid = true;
    for (const wchar_t c : wide_) valid = append_utf8(text_, static_cast<char32_t>(c)) && valid;
    const bool too_long = text_.size() > kMaxLineBytes;
    return Line{too_long ? std::string_view() : text_, too_long, valid};
}

void EditReader::remember(const Line& line) {
    if (line.text.empty() || !line.valid_utf8) return;
    HistEventW event;
    history_w(history_, &event, H_ENTER, wide_.c_str());
}

}  // namespace

std::unique_ptr<LineReader> make_edit_reader() {
    return std::make_unique<EditReader>();
}

std::unique_ptr<LineReader> make_line_reader() {
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) return make_edit_reader();
    return make_stream_reader();
}
