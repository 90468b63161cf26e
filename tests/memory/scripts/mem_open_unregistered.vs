// Before any module has published memory areas, no key opens anything.
int main() {
  assert(_mem_open(1).is_null(), "key 1");
  assert(_mem_open(0).is_null(), "key 0");
  assert(_mem_open(0xffffffff).is_null(), "largest key");
  return 0;
}
