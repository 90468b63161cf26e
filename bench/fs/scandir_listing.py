"""Lists a folder with os.scandir, taking each entry's full path and lstat, as folder_read
does; prints the entry count and the mean seconds per listing (interpreter start-up excluded)."""
import os
import sys
import time


def listing(folder):
    count = 0
    with os.scandir(folder) as it:
        for entry in it:
            entry.path
            entry.stat(follow_symlinks=False)
            count += 1
    return count


def main():
    folder, rounds = sys.argv[1], int(sys.argv[2])
    listing(folder)  # warm
    start = time.perf_counter()
    for _ in range(rounds):
        count = listing(folder)
    print(count, (time.perf_counter() - start) / rounds)


if __name__ == "__main__":
    main()
