// Whole files into and out of a zip archive, byte for byte.
int main() {
  file f;
  f.open("kx_example_data.bin", "w");
  for (int i = 0; i < 1000; ++i) f.writeUInt(i * 2654435761, 4);  // any bytes, not only text
  f.close();

  int64 stored = zip_store_file("kx_example_files.zip", "data/numbers.bin", "kx_example_data.bin");
  print("stored " + stored + " bytes");  // 4000
  assert(stored == 4000, "stored");

  int64 back = zip_extract_file("kx_example_files.zip", "data/numbers.bin", "kx_example_back.bin");
  assert(back == 4000, "extracted");
  filesystem fs;
  assert(fs.getSize("kx_example_back.bin") == 4000, "the same size");

  assert(zip_extract_file("kx_example_files.zip", "no/such/entry", "kx_example_x.bin") < 0, "none");
  print("errno " + get_errno());  // 2, ENOENT
  assert(fs.getSize("kx_example_x.bin") < 0, "nothing made for a missing entry");
  return 0;
}
