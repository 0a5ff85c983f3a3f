"""Every test of the build carries a label of what it needs (README, "Tests"),
and only labels that mean something: a test with none, or with a misspelt
one, would run in no part that ctest -L picks.

Usage: check_labels.py CTEST BUILD_DIR"""

import json
import subprocess
import sys

KINDS = {"unit", "widget", "e2e", "desktop", "storm", "bench"}
# Besides a kind: the tests that take turns with the screen reader.
OTHERS = {"screen-reader"}


def faults(tests):
    """One line for each test whose labels name no kind or an unknown label."""
    found = []
    for test in tests:
        labels = set()
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                labels = set(prop["value"])
        if not labels & KINDS:
            found.append("%s: no label of %s" % (test["name"], ", ".join(sorted(KINDS))))
        unknown = labels - KINDS - OTHERS
        if unknown:
            found.append("%s: unknown label %s" % (test["name"], ", ".join(sorted(unknown))))
    return found


def main(ctest, build_dir):
    listed = subprocess.run([ctest, "--show-only=json-v1"], cwd=build_dir, capture_output=True, text=True,
                            check=True)
    tests = json.loads(listed.stdout)["tests"]
    found = faults(tests)
    for line in found:
        print(line)
    return 1 if found or not tests else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
