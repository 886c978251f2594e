# Sourced by the tests that run the program on the demo title: sets $work to
# a folder of the test's own, removed when the test ends, with a runtime
# folder (run/: another run of the program elsewhere is not this one's first
# instance) and a configuration folder (config/) whose drives.ini makes the
# demo's data folder, given as the argument, drive D:, a CD-ROM labelled as
# the title expects.
#   . DemoFolders.sh DEMO_VOLUME
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/run"
cat > "$work/config/drives.ini" <<INI
[D]
Folder=$1
Type=cdrom
Label=VEVUDODU
INI
