// Shared pieces of the zip service tests: a scratch folder, text helpers, the peers (Python's
// zipfile, Info-ZIP) and short-hands over the service functions.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "orvex_zip.h"

namespace ztest {

std::u16string u16(const std::string &utf8);
std::string u8(const std::u16string &wide);
std::string u8(const wchar16_t *wide);

// Runs a shell command; returns its exit status and, if asked, its standard output.
int shell(const std::string &command, std::string *out = nullptr);
// Runs a Python program with the given arguments; its standard output is returned. The test
// fails when it exits with an error.
std::string python(const std::string &program, const std::vector<std::string> &args = {});

std::string read_file(const std::filesystem::path &p);
// Lower-case hexadecimal of the bytes, as Python's bytes.hex() writes them.
std::string hex(const std::string &bytes);
void write_file(const std::filesystem::path &p, const std::string &bytes);

// Little-endian fields of archive bytes.
uint16_t get16(const std::string &b, size_t at);
uint32_t get32(const std::string &b, size_t at);
void put16(std::string &b, size_t at, uint16_t v);
void put32(std::string &b, size_t at, uint32_t v);
// Where an entry's central record and local header lie, found by its stored name (npos when
// there is no such record).
struct EntryHeaders {
  size_t central = std::string::npos, local = std::string::npos;
};
EntryHeaders find_headers(const std::string &bytes, const std::string &stored_name);
// Copies an archive with zip64 end records added before its end record. kRoom keeps the classic
// end record's values, kEscaped sets them to those that send a reader to the zip64 record, and
// kOffsets also moves every entry's local header offset into a zip64 extra field. Python's
// zipfile checks the copy.
enum class Zip64Form { kRoom, kEscaped, kOffsets };
void add_zip64_records(const std::filesystem::path &from, const std::filesystem::path &to,
                       Zip64Form form);

struct Listed {
  std::string fullname, name;
  int64_t length = 0, compressed = 0, mtime = 0;
};

// The whole listing through Zip_List_OpenEx (rex null: all entries); false if it did not open.
bool list(const std::filesystem::path &archive, std::vector<Listed> &out, int rex_full = 0,
          const char16_t *rex = nullptr);
std::vector<std::string> names(const std::vector<Listed> &entries);
// An entry's bytes through Zip_Read_Open/Zip_Read; false if it did not open or a read failed.
bool read_entry(const std::filesystem::path &archive, const std::string &entry, std::string &out,
                int32_t chunk = 4096);
// An entry's lines through Zip_ReadLine_Open/Zip_ReadWLine; false if it did not open.
bool read_lines(const std::filesystem::path &archive, const std::string &entry, int bom, int cp,
                std::vector<std::u16string> &out);
// Writes an entry with Zip_Write_Open/Zip_Write and closes it.
bool write_entry(const std::filesystem::path &archive, const std::string &entry,
                 const std::string &bytes, int32_t lv = 0);

// A scratch folder per test, removed afterwards.
class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path path(const std::string &name) const { return dir_ / name; }
  std::u16string wpath(const std::string &name) const { return u16(path(name).string()); }
  // An archive made by Python's zipfile from (name, content, deflate?) triples; a name ending
  // in '/' is a folder entry.
  struct Item {
    std::string name, content;
    bool deflate = true;
  };
  std::filesystem::path make_archive(const std::string &name, const std::vector<Item> &entries);
  // Files in the scratch folder other than the given ones (leftover temporaries).
  std::vector<std::string> other_files(const std::vector<std::string> &known) const;

  std::filesystem::path dir_;
};

}  // namespace ztest
