#!/usr/bin/env bash
# Fails when a source file opens a file for reading by its name: every read
# goes through textfile::openForRead (regular files only, never blocking on a
# FIFO, capped size), which src/base/textfile.cpp alone implements. A
# QSettings opens its file by itself: one is made only in
# src/platform/settingsfile.cpp, which checks the file first.
set -euo pipefail
cd "$(dirname "$0")/.."
patterns=(
  '\bQFile\s+\w+\s*\(\s*[^)]'            # QFile f(path)
  '\bQFile\s*\(\s*[a-zA-Z]'              # QFile(path).open(...)
  '\.setFileName\s*\('
  '\bQImageReader\s+\w+\s*\(\s*[^&)]'    # a reader made from a name
  '\bQImageReader\s*\(\s*[^&)]'
  '\b(QImage|QPixmap|QIcon|QMovie)\s+\w+\s*\(\s*\w*([Pp]ath|[Ff]ile)\b'
  '\b(QImage|QPixmap)\s*\(\s*\w*([Pp]ath|[Ff]ile)\b'
  '\bstd::ifstream\b|\bfopen\s*\(|\bfreopen\s*\('
  '(^|[^[:alnum:]_:])::open\s*\('    # POSIX open
)
settings_patterns=(
  '\bQSettings\s+\w+\s*[({;]'        # QSettings s(path, ...) / QSettings s;
  '\bQSettings\s*[({]'                 # QSettings(path, ...).value(...)
  '\bnew\s+QSettings\b'
  '<\s*QSettings\s*>\s*\('             # make_unique<QSettings>(...)
)
bad=0
for p in "${patterns[@]}"; do
  if hits=$(grep -rnE "$p" src --include='*.cpp' --include='*.h' | grep -v '^src/base/textfile\.cpp:'); then
    echo "$hits"
    bad=1
  fi
done
for p in "${settings_patterns[@]}"; do
  if hits=$(grep -rnE "$p" src --include='*.cpp' --include='*.h' | grep -v '^src/platform/settingsfile\.cpp:'); then
    echo "$hits"
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "read check failed: open files through textfile::openForRead, settings through settingsfile"
  exit 1
fi
echo "read check: every read goes through the guarded open"
