"""The jobs of strings.vs with Python's str; prints the check value and the mean seconds per
round (interpreter start-up excluded): python3 strings.py JOB ROUNDS."""
import sys
import time

COUNT = 1000000
TEXT = "the quick brown fox jumps over the lazy dog, then the needle"
INTS = ["0", "7", "-42", "1234", "99999", "-2147483", "31415926", "100"]
FLOATS = ["0.5", "-1.25", "3.141592653589793", "1e-07", "6.02e+23", "100", "2.5"]


def job(name):
    check = 0
    if name == "concat_int":
        for i in range(COUNT):
            s = "line " + str(i) + " of"
            check += len(s)
    elif name == "concat_double":
        for i in range(COUNT):
            s = "x = " + str(i * 0.5 + 0.25)
            check += len(s)
    elif name == "substr":
        for i in range(COUNT):
            a = i % 40
            check += len(TEXT[a:a + 12])
    elif name == "find":
        for i in range(COUNT):
            check += TEXT.find("needle")
    elif name == "compare":
        a, b = "alpha beta gamma 1", "alpha beta gamma 2"
        for i in range(COUNT):
            if a < b:
                check += 1
            if a == b:
                check += 1
    elif name == "parse_int":
        for i in range(COUNT):
            check += int(INTS[i % 8])
    elif name == "parse_float":
        total = 0.0
        for i in range(COUNT):
            total += float(FLOATS[i % 7])
        check = (1 if total > 0 else 0) * COUNT
    elif name == "int_text":
        for i in range(COUNT):
            s = str(i * 7919)
            check += len(s)
    return check


def main():
    name, rounds = sys.argv[1], int(sys.argv[2])
    check = 0
    start = time.perf_counter()
    for _ in range(rounds):
        check = job(name)
    print(check, (time.perf_counter() - start) / rounds)


main()
