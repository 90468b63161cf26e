#include "docs/host_docs.h"

namespace kx::host {
namespace {

// Keys are the declarations as the engine writes them (velloc --list).

const HostDoc kCore[] = {
    {"string[]@ get_args()", "The arguments that follow the script on velloc's command line.", ""},
    {"int get_errno()",
     "The C run-time error number the plug-in handed over last (0 at start); read it right after "
     "the call that failed.",
     ""},
    {"void set_errno(int)", "Sets the number get_errno() returns, e.g. to 0 before a call.", ""},
    {"void assert(bool ok, const string&in what = \"\")",
     "Does nothing when ok is true; otherwise raises the script exception \"assertion failed: "
     "what\".",
     "a script exception when ok is false; uncaught, velloc prints it and exits with 1"},
    {"void throw(const string&in)", "Raises a script exception with the text.",
     "always raises; uncaught, velloc prints it and exits with 1"},
    {"string getExceptionInfo()", "Inside a catch block: the text of the exception being handled.",
     "empty outside a catch block"},
};

const HostDoc kStreams[] = {
    {"void print(const string&in text)", "Writes the text and a newline to standard output.", ""},
    {"void print(int64 value)", "Writes an integer (any integer type) and a newline.", ""},
    {"void print(uint64 value)", "Writes an unsigned integer and a newline.", ""},
    {"void print(double value)",
     "Writes a float or double as the shortest text that reads back as the same value "
     "(0.1, 1e+300, 0.30000000000000004), and a newline.",
     ""},
    {"void print(bool value)", "Writes true or false and a newline.", ""},
    {"void write(const string&in text)", "As print, without the newline.", ""},
    {"void write(int64 value)", "As print, without the newline.", ""},
    {"void write(uint64 value)", "As print, without the newline.", ""},
    {"void write(double value)", "As print, without the newline.", ""},
    {"void write(bool value)", "As print, without the newline.", ""},
    {"void eprint(const string&in text)", "As print, to standard error.", ""},
    {"void eprint(int64 value)", "As print, to standard error.", ""},
    {"void eprint(uint64 value)", "As print, to standard error.", ""},
    {"void eprint(double value)", "As print, to standard error.", ""},
    {"void eprint(bool value)", "As print, to standard error.", ""},
    {"string read_line()",
     "The next line of standard input without its line end (\"\\n\" or \"\\r\\n\"); test "
     "end_of_input() first to tell an empty line from the end.",
     "\"\" at the end of the input; get_errno() set when reading fails"},
    {"bool end_of_input()",
     "True when standard input has nothing more to read (waits for a line on a terminal).", ""},
    {"string read_input()", "The rest of standard input, whole, line ends included.",
     "what was read before a failure; get_errno() set"},
    {"string getenv(const string&in name)", "The value of an environment variable.",
     "\"\" when it is not set (has_env tells unset from empty)"},
    {"bool has_env(const string&in name)",
     "True when the environment variable is set, even to \"\".", ""},
    {"void exit(int status)",
     "Ends the script at once, from any function, as main returning status would: velloc's exit "
     "status is status; open data views are waited for (or closed with --no-wait-views) and "
     "windows closed as after main. At the prompt it ends the session.",
     ""},
    {"double monotonic()",
     "Seconds on a clock that only goes forward, for timing: the difference of two readings.", ""},
    {"double unix_time()", "Seconds since 1970-01-01 00:00 UTC, with the fraction.", ""},
};

const HostDoc kFiles[] = {
    {"class file",
     "An open file, read and written as bytes, lines and binary numbers. Every call that can fail "
     "sets get_errno() (0 after success). Open /dev/stdin to read standard input as a file.",
     ""},
    {"file@ file()", "A file object with nothing open.", ""},
    {"bool mostSignificantByteFirst",
     "The byte order of readInt, writeInt and the other binary numbers: false (the default) is "
     "little-endian, true big-endian.",
     ""},
    {"int file::open(const string&in filename, const string&in mode)",
     "Opens filename: mode \"r\" reads, \"w\" writes from empty (made when missing), \"a\" "
     "appends; \"r+\", \"w+\", \"a+\" also allow the other direction. A file already open is "
     "closed first.",
     "-1 with get_errno() ENOENT, EACCES, EISDIR, EINVAL (unknown mode) ..."},
    {"int file::close()",
     "Closes the file, writing what is still buffered: a failure here (a full disk) means bytes "
     "were lost.",
     "-1 with get_errno() ENOSPC, EIO ..., or EBADF when nothing is open"},
    {"int file::getSize() const", "The size in bytes.",
     "-1 when nothing is open or the file is no plain file (ESPIPE) or above 2 GiB (EOVERFLOW)"},
    {"bool file::isEndOfFile() const",
     "True when no further byte can be read, so that `while (!f.isEndOfFile())` reads each line "
     "once.",
     "true when nothing is open"},
    {"string file::readString(uint length)", "Up to length bytes; fewer at the end.",
     "what was read; get_errno() set when reading fails"},
    {"string file::readLine()",
     "The next line with its \"\\n\" (the last line may lack it); \"\" at the end.",
     "\"\" and get_errno() set when reading fails"},
    {"int64 file::readInt(uint bytes)",
     "A signed integer of 1 to 8 bytes, in the order mostSignificantByteFirst chooses "
     "(little-endian by default).",
     "0 at the end, or with EINVAL for another width"},
    {"uint64 file::readUInt(uint bytes)", "An unsigned integer of 1 to 8 bytes.",
     "0 at the end, or with EINVAL for another width"},
    {"float file::readFloat()", "A 4-byte IEEE float.", "0 at the end"},
    {"double file::readDouble()", "An 8-byte IEEE double.", "0 at the end"},
    {"int file::writeString(const string&in text)",
     "Writes the bytes of text; returns how many were taken (buffered: close reports whether they "
     "reached the disk).",
     "fewer than the text's length, with get_errno() ENOSPC, EIO ...; -1 when nothing is open"},
    {"int file::writeInt(int64 value, uint bytes)", "Writes the low 1 to 8 bytes of value.",
     "-1 with EINVAL for another width; fewer bytes when writing fails"},
    {"int file::writeUInt(uint64 value, uint bytes)", "Writes the low 1 to 8 bytes of value.",
     "-1 with EINVAL for another width; fewer bytes when writing fails"},
    {"int file::writeFloat(float value)", "Writes 4 bytes.", "fewer when writing fails"},
    {"int file::writeDouble(double value)", "Writes 8 bytes.", "fewer when writing fails"},
    {"int file::getPos() const", "The position in bytes from the start.",
     "-1 when nothing is open or the file cannot seek"},
    {"int file::setPos(int pos)", "Moves to pos bytes from the start; 0 on success.",
     "-1 with EINVAL for a negative pos, ESPIPE for a pipe"},
    {"int file::movePos(int delta)",
     "Moves delta bytes forward (backward when negative); 0 on "
     "success.",
     "-1 when the position would fall before the start"},
    {"class filesystem",
     "Files and folders, with a current folder of its own (the working directory when made) "
     "against which relative paths are taken. Every call that can fail sets get_errno().",
     ""},
    {"filesystem@ filesystem()", "A filesystem object at the working directory.", ""},
    {"bool filesystem::changeCurrentPath(const string&in path)",
     "Moves this object's current folder (not the process's working directory); .. goes up.",
     "false with ENOENT or ENOTDIR; the folder stays"},
    {"string filesystem::getCurrentPath() const", "The current folder, absolute.", ""},
    {"string[]@ filesystem::getDirs() const",
     "The names of the folders in the current folder, sorted, without . and ...",
     "empty with get_errno() set"},
    {"string[]@ filesystem::getFiles() const",
     "The names of everything else in the current folder (files, links to files), sorted.",
     "empty with get_errno() set"},
    {"bool filesystem::isDir(const string&in path) const", "True for a folder or a link to one.",
     "false when it does not exist"},
    {"bool filesystem::isLink(const string&in path) const", "True for a symbolic link.", ""},
    {"int64 filesystem::getSize(const string&in path) const", "The size in bytes.",
     "-1 with ENOENT, EACCES ..."},
    {"int filesystem::makeDir(const string&in path)", "Makes one folder; 0 on success.",
     "-1 with EEXIST, ENOENT (no parent), EACCES ..."},
    {"int filesystem::removeDir(const string&in path)", "Removes an empty folder; 0 on success.",
     "-1 with ENOTEMPTY, ENOENT, ENOTDIR ..."},
    {"int filesystem::deleteFile(const string&in path)", "Removes a file or a link; 0 on success.",
     "-1 with ENOENT, EISDIR (a folder), EACCES ..."},
    {"int filesystem::copyFile(const string&in source, const string&in target)",
     "Copies the bytes and permission bits; the copy replaces target only once it is complete.",
     "-1 with ENOENT, EISDIR, ENOSPC ...; an earlier target stays as it was"},
    {"int filesystem::move(const string&in source, const string&in target)",
     "Renames or moves a file or folder, replacing a file target; a file is copied across file "
     "systems.",
     "-1 with ENOENT, EACCES, EXDEV (a folder across file systems) ..."},
    {"datetime filesystem::getCreateDateTime(const string&in path) const",
     "When the file was made (UTC), where the file system records it; else its last status "
     "change.",
     "1970-01-01 00:00:00 with get_errno() set"},
    {"datetime filesystem::getModifyDateTime(const string&in path) const",
     "When the file was last written (UTC).", "1970-01-01 00:00:00 with get_errno() set"},
    {"class datetime", "A date and time of day in UTC, to the second.", ""},
    {"datetime::datetime()", "Now.", ""},
    {"datetime::datetime(const datetime&in)", "A copy.", ""},
    {"datetime::datetime(uint, uint, uint, uint = 0, uint = 0, uint = 0)",
     "Year, month, day, hour, minute, second.", ""},
    {"datetime operators",
     "= copies; a - b is the seconds between; + and - a number of seconds move it; ==, <, > "
     "compare.",
     ""},
    {"uint datetime::get_year() const", "The year (also the property year).", ""},
    {"uint datetime::get_month() const", "The month, 1-12 (also month).", ""},
    {"uint datetime::get_day() const", "The day of the month, 1-31 (also day).", ""},
    {"uint datetime::get_hour() const", "The hour, 0-23 (also hour).", ""},
    {"uint datetime::get_minute() const", "The minute (also minute).", ""},
    {"uint datetime::get_second() const", "The second (also second).", ""},
    {"bool datetime::setDate(uint year, uint month, uint day)", "Sets the date, keeping the time.",
     "false for a date that does not exist; nothing changes"},
    {"bool datetime::setTime(uint hour, uint minute, uint second)", "Sets the time of day.",
     "false for a time that does not exist; nothing changes"},
};

const HostDoc kZipFiles[] = {
    {"int64 zip_store_file(const string&in archive, const string&in entry, const string&in path, "
     "int level = 0)",
     "Stores the bytes of the file at path as entry of archive (made when missing; an older entry "
     "of that name is replaced), at a level (0 optimal, 1 fastest, 2 none). The plug-in's zip "
     "functions are for text lines; this one is for any file. Returns the number of bytes.",
     "-1 with get_errno() ENOENT (no file), EISDIR, EBUSY (the archive is in use), ENOSPC or EIO "
     "(the archive could not be completed; the earlier archive stays)"},
    {"int64 zip_extract_file(const string&in archive, const string&in entry, const string&in "
     "path)",
     "Writes the bytes of entry to the file at path, which an earlier file makes way for only "
     "once the whole entry is there. Returns the number of bytes.",
     "-1 with get_errno() ENOENT (no archive or entry), EIO (a damaged entry), ENOSPC ...; an "
     "earlier file stays"},
};

const HostDoc kMaths[] = {
    {"bool is_nan(double)", "True for a NaN (a comparison with NaN cannot tell it).", ""},
    {"bool is_finite(double)", "True unless the value is infinite or NaN.", ""},
    {"double abs(double)", "The absolute value.", ""},
    {"double sqrt(double)", "The square root.", "NaN below 0"},
    {"double pow(double, double)", "x to the power y.",
     "NaN for a negative x and a y that is not whole; infinity on overflow"},
    {"double exp(double)", "e to the power x.", "infinity on overflow"},
    {"double log(double)", "The natural logarithm.", "-infinity at 0, NaN below 0"},
    {"double log10(double)", "The logarithm to base 10.", "-infinity at 0, NaN below 0"},
    {"double sin(double)", "The sine of an angle in radians.", "NaN for an infinite angle"},
    {"double cos(double)", "The cosine of an angle in radians.", "NaN for an infinite angle"},
    {"double tan(double)", "The tangent of an angle in radians.", "NaN for an infinite angle"},
    {"double atan2(double, double)",
     "The angle of the point (x, y) from the x axis, -pi to pi; arguments y, x.", ""},
    {"double floor(double)", "The largest whole number not above x.", ""},
    {"double ceil(double)", "The smallest whole number not below x.", ""},
};

const HostDoc kPointer[] = {
    {"class pointer_t",
     "A native handle carried by value, as the plug-in's functions hand them out (files, "
     "listings, generators, archives).",
     ""},
    {"pointer_t::pointer_t()", "A new pointer_t is null.", ""},
    {"bool pointer_t::is_null() const", "True for a null handle, which a failed open returns.", ""},
    {"pointer_t operators", "== and != compare the addresses.", ""},
    {"uint64 pointer_t::addr() const", "The address, for printing or comparing.", ""},
    {"int64 time_t", "Seconds since 1970-01-01 UTC, as _stat and the time functions use them.", ""},
    {"uint64 size_t", "A size in bytes, as the memory functions use it.", ""},
};

const HostDoc kHtml[] = {
    {"bool html_run(const string&in title, int width, int height, const string&in page, "
     "html_handler@ handler, int timer_ms = 0)",
     "Opens a window showing the page (HTML text) and calls the handler for its events on the "
     "script thread until the window closes; a timer_ms above 0 adds a tick event that often.",
     "false when the window cannot open: no display, another HTML window open, or running as root "
     "without QTWEBENGINE_DISABLE_SANDBOX=1"},
    {"void html_handler(int arg1, int arg2, const string&in tag, const string&in text)",
     "An event: tag \"W\" or \"A\" for the page's orvex_CallW/orvex_CallA (text is its message), "
     "\"T\" for a timer tick, or an element id with arg2 80 for the answer to html_read.",
     ""},
    {"void html_set_text(const string&in id, const string&in text)",
     "Queues: set the element's text.", "a script exception outside html_run"},
    {"void html_set_html(const string&in id, const string&in markup)",
     "Queues: set the element's inner markup.", "a script exception outside html_run"},
    {"void html_set_page(const string&in markup)", "Queues: replace the whole page.",
     "a script exception outside html_run"},
    {"void html_call(const string&in func, const string&in a = \"\", const string&in b = \"\", "
     "const string&in c = \"\")",
     "Queues: call the page's global function func(a, b, c).",
     "a script exception outside html_run"},
    {"void html_read(const string&in id)",
     "Queues: read the element's text; it arrives as an event with the id as tag.",
     "a script exception outside html_run"},
    {"void html_close()", "Queues: close the window; html_run then returns true.",
     "a script exception outside html_run"},
};

const HostDoc kViews[] = {
    {"class view",
     "A data view window of 1, 2 or 3 dimensions built from elements over uint8 arrays; velloc "
     "waits for open views before it exits (unless --no-wait-views).",
     ""},
    {"view@ view(int dims, const string&in title)", "A new view of that dimension and caption.",
     "a script exception for a dimension other than 1, 2 or 3"},
    {"void view::add(int kind, uint color, const uint8[]@ data, int count = - 1)",
     "Adds an element: a kind (VIEW_*), a colour 0xAARRGGBB, the data (copied now) and for the "
     "scatter and line kinds the count of points (-1: what the array holds).",
     "a script exception for a kind outside 1-11, an array too short, a negative count or a view "
     "already open"},
    {"void view::open()", "Opens the window and returns at once.",
     "a script exception when already open or when the window library is missing"},
    {"bool view::closed() const", "True once the user pressed the window's Close button.", ""},
    {"bool view::wait(uint ms = 0xFFFFFFFF)",
     "Waits up to ms milliseconds (no value: until then) for the window to close; true once it "
     "has.",
     "false when the time ran out; a script exception for a view not open or released"},
    {"bool view::is_open()", "True while the window is up.", ""},
    {"void view::release()", "Lets go of the handle; the window stays.", ""},
    {"enum view_kind", "The kinds of element a view draws; every axis and value runs 0-255.", ""},
    {"view_kind VIEW_COLOR_IMAGE = 1",
     "An image (2-D) or volume (3-D): blue, green and red bytes per point.", ""},
    {"view_kind VIEW_VALUE_COLOR = 2",
     "Colour columns indexed by value: [v][x] (1-D), [v][y][x] (2-D).", ""},
    {"view_kind VIEW_VALUE_DOTS = 3", "One value byte per position, drawn as a dot in the colour.",
     ""},
    {"view_kind VIEW_TINTED = 4",
     "One value byte per position, drawn from white (0) to the colour (255).", ""},
    {"view_kind VIEW_SCATTER = 5", "Tuples of coordinates and a value.", ""},
    {"view_kind VIEW_LINE_X = 6", "Pairs of position and value along x.", ""},
    {"view_kind VIEW_LINE_Y = 7", "Pairs of position and value along y.", ""},
    {"view_kind VIEW_LINE_Z = 8", "Pairs of position and value along z.", ""},
    {"view_kind VIEW_LINE_XY = 9", "Pairs of coordinates in the x-y plane.", ""},
    {"view_kind VIEW_LINE_YZ = 10", "Pairs of coordinates in the y-z plane.", ""},
    {"view_kind VIEW_LINE_ZX = 11", "Pairs of coordinates in the z-x plane.", ""},
};

const HostDoc kFontPicker[] = {
    {"dictionary@ pick_font(const string&in title = \"\", const dictionary@ start = null)",
     "Shows the font picker, starting from the keys of start (height, width, weight, italic, "
     "underline, strike, escapement, extra_space, charset, pitch_family, disable); returns face, "
     "height, width, weight, escapement, charset, pitch_family, extra_space, italic, underline "
     "and strike.",
     "null after Cancel, or when the window library is missing"},
};

const HostDoc kString[] = {
    {"class string", "Text in UTF-8; length and indexes count bytes.", ""},
    {"string::string()", "An empty string.", ""},
    {"string::string(const string&in)", "A copy.", ""},
    {"string operators",
     "= and += take strings, numbers and bools; + joins (numbers and bools written as text); == "
     "and < compare bytewise; [i] is the byte at i.",
     "[i] past the end raises a script exception"},
    {"uint string::length() const", "The number of bytes.", ""},
    {"void string::resize(uint)", "Cuts or pads with zero bytes to that length.", ""},
    {"bool string::isEmpty() const", "True for \"\".", ""},
    {"string string::substr(uint start = 0, int count = - 1) const",
     "count bytes from start (-1: to the end).", "\"\" when start is past the end"},
    {"int string::findFirst(const string&in, uint start = 0) const",
     "The first position of the text at or after start.", "-1 when not found"},
    {"int string::findFirstOf(const string&in, uint start = 0) const",
     "The first position of any of the bytes given.", "-1 when not found"},
    {"int string::findFirstNotOf(const string&in, uint start = 0) const",
     "The first position of a byte not among those given.", "-1 when not found"},
    {"int string::findLast(const string&in, int start = - 1) const",
     "The last position of the text at or before start (-1: the end).", "-1 when not found"},
    {"int string::findLastOf(const string&in, int start = - 1) const",
     "The last position of any of the bytes given.", "-1 when not found"},
    {"int string::findLastNotOf(const string&in, int start = - 1) const",
     "The last position of a byte not among those given.", "-1 when not found"},
    {"void string::insert(uint pos, const string&in other)", "Inserts the text at pos.",
     "a script exception \"Out of range\" when pos is past the end"},
    {"void string::erase(uint pos, int count = - 1)",
     "Removes count bytes at pos (-1: to the end).",
     "a script exception \"Out of range\" when pos is past the end"},
    {"string[]@ string::split(const string&in) const",
     "The pieces between the occurrences of the delimiter.", ""},
    {"string join(const string[]&in, const string&in)", "The pieces joined with the delimiter.",
     ""},
    {"string formatInt(int64 val, const string&in options = \"\", uint width = 0)",
     "A number as text; options: l left-align, 0 pad with zeros, + sign, space, h/H hexadecimal.",
     ""},
    {"string formatUInt(uint64 val, const string&in options = \"\", uint width = 0)",
     "An unsigned number as text, with formatInt's options.", ""},
    {"string formatFloat(double val, const string&in options = \"\", uint width = 0, uint "
     "precision = 0)",
     "A number as text with that many decimals; options as formatInt's, and e/E for exponent "
     "form.",
     ""},
    {"int64 parseInt(const string&in, uint base = 10, uint&out byteCount = 0)",
     "The whole number at the start of the text, in base 10 or 16; byteCount says how many bytes "
     "it took.",
     "0 with byteCount 0 when the text does not start with a number"},
    {"uint64 parseUInt(const string&in, uint base = 10, uint&out byteCount = 0)",
     "As parseInt, unsigned.", "0 with byteCount 0 when the text does not start with a number"},
    {"double parseFloat(const string&in, uint&out byteCount = 0)",
     "The number at the start of the text, with decimals and exponent.",
     "0 with byteCount 0 when the text does not start with a number"},
};

const HostDoc kArray[] = {
    {"class array", "T[] or array<T>: a growable array of values or handles of one type.", ""},
    {"T[]@ array(int&in)", "An empty array.", ""},
    {"T[]@ array(int&in, uint length)", "length default values.",
     "a script exception when too large"},
    {"T[]@ array(int&in, uint length, const T&in value)", "length copies of the value.",
     "a script exception when too large"},
    {"array operators", "[i] is the element at i; = copies; == compares element by element.",
     "[i] past the end raises a script exception"},
    {"void array::insertAt(uint index, const T&in value)", "Inserts the value before index.",
     "a script exception when index is past the end"},
    {"void array::insertAt(uint index, const T[]&inout arr)",
     "Inserts the elements of another array before index.",
     "a script exception when index is past the end"},
    {"void array::insertLast(const T&in value)", "Appends the value.", ""},
    {"void array::removeAt(uint index)", "Removes the element at index.",
     "a script exception when index is past the end"},
    {"void array::removeLast()", "Removes the last element.", "a script exception when empty"},
    {"void array::removeRange(uint start, uint count)", "Removes count elements from start.",
     "removes what there is"},
    {"uint array::length() const", "The number of elements.", ""},
    {"void array::reserve(uint length)", "Makes room for length elements without adding any.", ""},
    {"void array::resize(uint length)", "Cuts or fills with default values to that length.",
     "a script exception when too large"},
    {"void array::sortAsc()", "Sorts in ascending order (the element type needs opCmp).", ""},
    {"void array::sortAsc(uint startAt, uint count)", "Sorts count elements from startAt upwards.",
     ""},
    {"void array::sortDesc()", "Sorts in descending order.", ""},
    {"void array::sortDesc(uint startAt, uint count)",
     "Sorts count elements from startAt downwards.", ""},
    {"void array::reverse()", "Reverses the order.", ""},
    {"int array::find(const T&in value) const", "The index of the first equal element.",
     "-1 when none is"},
    {"int array::find(uint startAt, const T&in value) const",
     "The index of the first equal element at or after startAt.", "-1 when none is"},
    {"int array::findByRef(const T&in value) const",
     "The index of the element that is this very object (handles).", "-1 when none is"},
    {"int array::findByRef(uint startAt, const T&in value) const", "As findByRef, from startAt.",
     "-1 when none is"},
    {"bool array::isEmpty() const", "True when it has no elements.", ""},
    {"void array::sort(array::less&in, uint startAt = 0, uint count = uint ( - 1 ))",
     "Sorts with a comparison function bool less(const T&in a, const T&in b).", ""},
};

const HostDoc kDictionary[] = {
    {"class dictionary", "Values of any type by string key.", ""},
    {"dictionary@ dictionary()", "An empty dictionary; {{\"key\", value}, ...} fills one.", ""},
    {"dictionary operators", "[key] is the value of key (made when missing); = copies.", ""},
    {"void dictionary::set(const string&in, const ?&in)", "Stores a value of any type under key.",
     ""},
    {"bool dictionary::get(const string&in, ?&out) const",
     "Copies the value of key into the output when its type fits.",
     "false when the key is missing or its value's type does not fit"},
    {"void dictionary::set(const string&in, const int64&in)", "Stores an integer under key.", ""},
    {"bool dictionary::get(const string&in, int64&out) const", "Reads a number under key as int64.",
     "false when the key is missing or holds no number"},
    {"void dictionary::set(const string&in, const double&in)", "Stores a double under key.", ""},
    {"bool dictionary::get(const string&in, double&out) const",
     "Reads a number under key as double.", "false when the key is missing or holds no number"},
    {"bool dictionary::exists(const string&in) const", "True when the key is there.", ""},
    {"bool dictionary::isEmpty() const", "True when it holds nothing.", ""},
    {"uint dictionary::getSize() const", "The number of keys.", ""},
    {"bool dictionary::delete(const string&in)", "Removes the key; true when it was there.",
     "false when the key is missing"},
    {"void dictionary::deleteAll()", "Removes every key.", ""},
    {"string[]@ dictionary::getKeys() const", "The keys, in no particular order.", ""},
    {"class dictionaryValue",
     "What dict[key] gives: converts to the stored type with a cast (string(d[\"k\"]), "
     "int64(d[\"k\"])).",
     ""},
    {"dictionaryValue::dictionaryValue()", "An empty value.", ""},
    {"dictionaryValue operators",
     "= and @= store a value or a handle; conversions and casts read it back.",
     "a conversion to a type it does not hold gives that type's default value"},
};

const HostDoc kAnyRef[] = {
    {"class any", "Holds one value of any type.", ""},
    {"any@ any()", "An empty any.", ""},
    {"any@ any(?&in)", "An any holding a copy of the value.", ""},
    {"any@ any(const int64&in)", "An any holding an integer.", ""},
    {"any@ any(const double&in)", "An any holding a double.", ""},
    {"any operators", "= copies another any.", ""},
    {"void any::store(?&in)", "Stores a copy of the value (or a handle).", ""},
    {"void any::store(const int64&in)", "Stores an integer.", ""},
    {"void any::store(const double&in)", "Stores a double.", ""},
    {"bool any::retrieve(?&out)", "Copies the value into the output when its type fits.",
     "false when the types differ"},
    {"bool any::retrieve(int64&out)", "Reads a number as int64.", "false when it holds no number"},
    {"bool any::retrieve(double&out)", "Reads a number as double.",
     "false when it holds no number"},
    {"class ref", "A handle to an object of any reference type.", ""},
    {"ref::ref()", "A null ref.", ""},
    {"ref::ref(const ref&in)", "A copy of another ref.", ""},
    {"ref::ref(const ?&in)", "A ref to the handle given.", ""},
    {"ref operators",
     "@= points it elsewhere; is compares; cast<T>(r) gives the handle back as T@.",
     "cast<T> gives null when the object is not a T"},
};

const HostDoc kStdMath[] = {
    {"float cos(float)", "The cosine (float).", ""},
    {"float sin(float)", "The sine (float).", ""},
    {"float tan(float)", "The tangent (float).", ""},
    {"float acos(float)", "The arc cosine (float).", "NaN outside -1 to 1"},
    {"float asin(float)", "The arc sine (float).", "NaN outside -1 to 1"},
    {"float atan(float)", "The arc tangent (float).", ""},
    {"float atan2(float, float)", "The angle of (x, y), arguments y, x (float).", ""},
    {"float cosh(float)", "The hyperbolic cosine (float).", "infinity on overflow"},
    {"float sinh(float)", "The hyperbolic sine (float).", "infinity on overflow"},
    {"float tanh(float)", "The hyperbolic tangent (float).", ""},
    {"float log(float)", "The natural logarithm (float).", "NaN below 0"},
    {"float log10(float)", "The logarithm to base 10 (float).", "NaN below 0"},
    {"float pow(float, float)", "x to the power y (float).",
     "NaN for a negative x and a y not whole"},
    {"float sqrt(float)", "The square root (float).", "NaN below 0"},
    {"float ceil(float)", "The smallest whole number not below x (float).", ""},
    {"float abs(float)", "The absolute value (float).", ""},
    {"float floor(float)", "The largest whole number not above x (float).", ""},
    {"float fraction(float)", "The part after the point, with x's sign.", ""},
    {"float fpFromIEEE(uint)", "The float with these 32 bits.", ""},
    {"uint fpToIEEE(float)", "The 32 bits of a float.", ""},
    {"double fpFromIEEE(uint64)", "The double with these 64 bits.", ""},
    {"uint64 fpToIEEE(double)", "The 64 bits of a double.", ""},
    {"bool closeTo(float, float, float = 0.00001f)",
     "True when a and b differ by at most the relative epsilon.", ""},
    {"bool closeTo(double, double, double = 0.0000000001)",
     "True when a and b differ by at most the relative epsilon.", ""},
};

template <size_t N>
constexpr HostDocSection section(const char *id, const char *title, bool standard,
                                 const HostDoc (&rows)[N]) {
  return {id, title, standard, rows, N};
}

}  // namespace

const HostDocSection *host_doc_sections() {
  static const HostDocSection sections[] = {
      section("host_core", "Host functions", false, kCore),
      section("host_streams", "Standard streams, the environment, exit and time", false, kStreams),
      section("host_zip_files", "Whole files in zip archives", false, kZipFiles),
      section("host_maths", "Maths in double precision", false, kMaths),
      section("pointer", "Handles and typedefs", false, kPointer),
      section("html", "HTML windows", false, kHtml),
      section("views", "Data views", false, kViews),
      section("font_picker", "Font picker", false, kFontPicker),
      section("std_string", "Strings", true, kString),
      section("std_array", "Arrays", true, kArray),
      section("std_dictionary", "Dictionaries", true, kDictionary),
      section("std_any_ref", "any and ref", true, kAnyRef),
      section("std_math", "Maths add-on", true, kStdMath),
      section("std_files", "Files, folders and dates", true, kFiles),
      {nullptr, nullptr, false, nullptr, 0},
  };
  return sections;
}

}  // namespace kx::host
