// Sums a numeric column of a CSV file by the values of another: velloc csv_sum.vs FILE KEY VALUE
// (columns by header name; no quoted commas)
int column(const string[]@ header, const string &in name) {
  for (uint i = 0; i < header.length(); ++i)
    if (header[i] == name) return int(i);
  return -1;
}

int main() {
  string[]@ args = get_args();
  if (args.length() < 3) {
    eprint("usage: csv_sum.vs FILE KEY VALUE");
    return 2;
  }
  file f;
  if (f.open(args[0], "r") < 0) {
    eprint("cannot read " + args[0] + ": errno " + get_errno());
    return 1;
  }
  string head = f.readLine();
  string[]@ header = head.substr(0, head.findFirstOf("\r\n")).split(",");
  int k = column(header, args[1]), v = column(header, args[2]);
  if (k < 0 || v < 0) {
    eprint("no column " + (k < 0 ? args[1] : args[2]));
    exit(1);
  }
  dictionary sums;
  string[] order;
  while (!f.isEndOfFile()) {
    string line = f.readLine();
    int end = line.findFirstOf("\r\n");
    if (end >= 0) line.resize(end);
    if (line.isEmpty()) continue;
    string[]@ cells = line.split(",");
    if (cells.length() <= uint(k) || cells.length() <= uint(v)) continue;
    if (!sums.exists(cells[k])) order.insertLast(cells[k]);
    sums[cells[k]] = double(sums[cells[k]]) + parseFloat(cells[v]);
  }
  f.close();
  for (uint i = 0; i < order.length(); ++i) print(order[i] + "," + double(sums[order[i]]));
  return 0;
}
