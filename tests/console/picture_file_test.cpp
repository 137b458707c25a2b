// The picture files' names per pass, and a file written whole or not at all.

#include "console/picture_file.hpp"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(PictureFile, NamePerPass) {
    struct Row {
        const char* path;
        int pass;
        const char* name;
    };
    // Pass 1 keeps the path as it is; a later pass puts "-" and its number before the last dot of
    // the file name, so x.tar.svg becomes x.tar-2.svg. A dot in a folder name or at the start of
    // the file name begins no extension: there the number goes at the end.
    const Row rows[] = {
        {"bild.svg", 1, "bild.svg"},     {"bild.svg", 2, "bild-2.svg"},
        {"bild.svg", 12, "bild-12.svg"}, {"bild", 3, "bild-3"},
        {"a.b/bild", 2, "a.b/bild-2"},   {"a.b/bild.svg", 2, "a.b/bild-2.svg"},
        {".bild", 2, ".bild-2"},         {"dir/.bild", 2, "dir/.bild-2"},
        {"x.tar.svg", 2, "x.tar-2.svg"}, {"/tmp/f.svg", 4, "/tmp/f-4.svg"},
    };
    for (const Row& row : rows) EXPECT_EQ(file_for_pass(row.path, row.pass), row.name) << row.path;
}

// Names come in the order readdir gives them, which is unspecified, so callers compare a single
// name or a count. The folder must exist.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

TEST(PictureFile, WrittenWholeAndReplaced) {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char folder_template[] = "/tmp/parabel-picture-XXXXXX";
    const std::string folder = ::mkdtemp(folder_template);
    const std::string path = folder + "/bild.svg";
    { std::ofstream(path) << "old and longer than the new text"; }
    // The old text is longer, so a write over it without truncation would leave its tail behind.
    write_file_whole(path, "<svg/>\n");
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "<svg/>\n");
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"bild.svg"});
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // umask can only be read by setting it, hence the second call to restore it. With a mask of
    // 022 the expected mode is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

    // A path that names a folder: a German diagnostic, the folder untouched,
    // no temporary file left.
    ::mkdir((folder + "/ordner").c_str(), 0755);
    try {
        write_file_whole(folder + "/ordner", "x");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& failure) {
        // rfind with position 0 matches only at the start, so this checks the prefix and leaves
        // the reason after the colon open.
        EXPECT_EQ(
            std::string(failure.what())
                .rfind("Die Bilddatei „" + folder + "/ordner“ lässt sich nicht schreiben: ", 0),
            0u)
            << failure.what();
    }
    // The two entries are bild.svg and ordner; a leftover temporary file would be a third.
    EXPECT_EQ(names_in(folder).size(), 2u);
    try {
        write_file_whole(folder + "/fehlt/bild.svg", "x");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("Der Ordner existiert nicht"),
                  std::string::npos);
    }
    ::unlink(path.c_str());
    ::rmdir((folder + "/ordner").c_str());
    EXPECT_TRUE(names_in(folder).empty());
    ::rmdir(folder.c_str());
}

}  // namespace
