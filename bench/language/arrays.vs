// One array job, `rounds` times: velloc arrays.vs JOB ROUNDS. Prints a check value.
import string[]@ folder_walk(const string &in, const string &in) from ".Kestrix";

class Item {
  double key;
  string name;
}

uint lcg = 1;
uint next() {
  lcg = lcg * 1103515245 + 12345;
  return lcg >> 4;
}

int main() {
  string[]@ args = get_args();
  const string job = args[0];
  const int rounds = parseInt(args[1]);
  uint check = 0;
  for (int r = 0; r < rounds; ++r) {
    if (job == "append") {
      int[] a;
      for (int i = 0; i < 1000000; ++i) a.insertLast(i);
      check = a.length();
    } else if (job == "sort_ints") {
      int[] a(1000000);
      for (uint i = 0; i < a.length(); ++i) a[i] = int(next());
      a.sortAsc();
      check = a.length();
    } else if (job == "sort_doubles") {
      double[] a(1000000);
      for (uint i = 0; i < a.length(); ++i) a[i] = next() * 0.001;
      a.sortAsc();
      check = a.length();
    } else if (job == "sort_less") {
      double[] a(100000);
      for (uint i = 0; i < a.length(); ++i) a[i] = next() * 0.001;
      a.sort(function(x, y) { return x < y; });
      check = a.length();
    } else if (job == "sort_objects") {
      // Objects of a script class, which the engine's collector tracks, by a comparison.
      Item@[] a;
      for (int i = 0; i < 100000; ++i) {
        Item it;
        it.key = next() * 0.001;
        it.name = "item " + i;
        a.insertLast(it);
      }
      a.sort(function(x, y) { return x.key < y.key || (x.key == y.key && x.name < y.name); });
      check = a.length();
    } else if (job == "walk") {
      check = folder_walk(args[2], "*").length();
    }
  }
  print("" + check);
  return 0;
}
