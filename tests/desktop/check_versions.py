#!/usr/bin/python3
"""Fails unless the version of project() is the version of the newest
release in the AppStream metadata and of the first Debian changelog entry.

    check_versions.py VERSION METAINFO CHANGELOG

A Debian revision ("1.0-1") and an epoch ("1:1.0") are the packaging's own:
what is compared is the upstream version between them.
"""

import re
import sys
import xml.etree.ElementTree as ET

# "kalendar (1.0) unstable; urgency=medium"
CHANGELOG_HEAD = re.compile(r"^(?P<source>[a-z0-9][a-z0-9+.-]+) \((?P<version>[^ ()]+)\) [^;]+;")


def newest_release(metainfo):
    """The first <release>: the metadata lists releases newest first."""
    release = ET.parse(metainfo).getroot().find("releases/release")
    if release is None or not release.get("version"):
        raise ValueError("%s: no <release version=...> in <releases>" % metainfo)
    return release.get("version")


def changelog_version(changelog):
    with open(changelog, encoding="utf-8") as f:
        head = f.readline().rstrip("\n")
    match = CHANGELOG_HEAD.match(head)
    if not match:
        raise ValueError("%s: the first line is no changelog entry: %r" % (changelog, head))
    version = match.group("version")
    upstream = version.split(":", 1)[1] if ":" in version else version
    return version, upstream.rsplit("-", 1)[0] if "-" in upstream else upstream


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    version, metainfo, changelog = argv[1:]
    problems = []
    try:
        release = newest_release(metainfo)
        if release != version:
            problems.append("%s: the newest release is %s, not %s" % (metainfo, release, version))
    except (OSError, ValueError, ET.ParseError) as e:
        problems.append(str(e))
    try:
        full, upstream = changelog_version(changelog)
        if upstream != version:
            problems.append("%s: the first entry is %s, not %s" % (changelog, full, version))
    except (OSError, ValueError) as e:
        problems.append(str(e))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print("versions: %s everywhere" % version)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
