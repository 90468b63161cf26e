"""The jobs of arrays.vs with Python lists; prints the check value and the mean seconds per round
(interpreter start-up excluded): python3 arrays.py JOB ROUNDS [FOLDER]."""
import functools
import os
import sys
import time

state = 1


def nxt():
    global state
    state = (state * 1103515245 + 12345) & 0xFFFFFFFF
    return state >> 4


def job(name, folder):
    if name == "append":
        a = []
        for i in range(1000000):
            a.append(i)
        return len(a)
    if name == "sort_ints":
        a = [nxt() for _ in range(1000000)]
        a.sort()
        return len(a)
    if name == "sort_doubles":
        a = [nxt() * 0.001 for _ in range(1000000)]
        a.sort()
        return len(a)
    if name == "sort_less":
        a = [nxt() * 0.001 for _ in range(100000)]
        a.sort(key=functools.cmp_to_key(lambda x, y: -1 if x < y else (1 if y < x else 0)))
        return len(a)
    if name == "sort_objects":
        class Item:
            def __init__(self, key, name):
                self.key, self.name = key, name
        a = [Item(nxt() * 0.001, "item %d" % i) for i in range(100000)]
        a.sort(key=functools.cmp_to_key(
            lambda x, y: -1 if (x.key, x.name) < (y.key, y.name) else (1 if (y.key, y.name) < (x.key, x.name) else 0)))
        return len(a)
    if name == "walk":
        found = []
        for root, _, files in os.walk(folder):
            for f in files:
                found.append(os.path.join(root, f))
        found.sort()
        return len(found)
    raise SystemExit("unknown job " + name)


def main():
    name, rounds = sys.argv[1], int(sys.argv[2])
    folder = sys.argv[3] if len(sys.argv) > 3 else ""
    start = time.perf_counter()
    for _ in range(rounds):
        check = job(name, folder)
    print(check, (time.perf_counter() - start) / rounds)


if __name__ == "__main__":
    main()
