#!/usr/bin/env bash
# scripts/check-layers passes a small clean tree and fails it for each rule broken,
# naming the rule: each case plants one fault in a copy of the clean tree.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

clean=$work/clean
mkdir -p "$clean"/{platform/core,platform/db/sql,framework/data,framework/forms,services/dataserver,database/procedures}
cat >"$clean/platform/core/BusinessClock.cpp" <<'CPP'
QDateTime BusinessClock::machineTime() { return QDateTime::currentDateTime(); }
CPP
cat >"$clean/platform/db/sql/SqlLiteral.cpp" <<'CPP'
QString doubledQuotes(const QString& text) { return QString(text).replace(u'\'', QLatin1String("''")); }
CPP
cat >"$clean/framework/data/Bill.cpp" <<'CPP'
#include "platform/core/BusinessClock.h"
#include "platform/interfaces/Rights.h"
// Not QDateTime::currentDateTime(): business dates follow the server.
const DateTime when = BusinessClock::now();
const QString sql = QStringLiteral("SELECT '' AS Memo WHERE BlNo = ") + sql::quotedLiteral(no);
CPP
echo 'orvia_library(orvia_data' >"$clean/framework/data/CMakeLists.txt"
echo 'orvia_library(orvia_forms SOURCES a.cpp)' >"$clean/framework/forms/CMakeLists.txt"
echo 'add_executable(orvia-dataserver main.cpp)' >"$clean/services/dataserver/CMakeLists.txt"
cat >"$clean/deps.dot" <<'DOT'
digraph "GG" {
    "node1" -> "node2" // orvia-dataserver -> orvia_dataserver
    "node2" -> "node3" // orvia_dataserver -> orvia_core
    "node4" -> "node3" // orvia_data -> orvia_core
    "node3" -> "node5" // orvia_core -> Qt6::Core
}
DOT

run() { ORVIA_LINK_GRAPH="$1/deps.dot" "$check" "$1" "$1/no-build" 2>&1; }

failures=0
if ! out=$(run "$clean"); then
  echo "FAIL: the clean tree is refused:"; echo "$out"; failures=$((failures + 1))
fi

# case <expected words> <file> <line to add>
case_() {
  local expect=$1 file=$2 line=$3 tree
  tree=$work/case$((++n))
  cp -r "$clean" "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$line" >>"$tree/$file"
  if out=$(run "$tree"); then
    echo "FAIL: not refused: $file: $line"; failures=$((failures + 1))
  elif ! grep -qF -- "$expect" <<<"$out"; then
    echo "FAIL: $file: $line: expected \"$expect\" in:"; echo "$out"; failures=$((failures + 1))
  fi
}
n=0
case_ "platform/ includes a layer above it" platform/core/Variant.cpp '#include "framework/data/Bill.h"'
case_ "platform/ includes a layer above it" platform/db/Field.h '# include "services/dataserver/DataServer.h"'
case_ "framework/data includes widgets of platform/ui" framework/data/Bill.cpp '#include "platform/ui/Edits.h"'
case_ "framework/ includes database/procedures" framework/forms/Rule.cpp '#include "database/procedures/Numbering.h"'
case_ "the clock is read" services/dataserver/Log.cpp 'const auto t = QDateTime::currentDateTime();'
case_ "the clock is read" framework/data/Bill.cpp 'const DateTime d = DateTime::today();'
case_ "the clock is read" database/procedures/Numbering.cpp 'QString day = QDate::currentDate().toString();'
case_ "the clock is read" framework/data/Bill.cpp 'auto t = std::chrono::system_clock::now();'
case_ "SQL quotes are doubled outside the SQL layer" framework/data/Pool.cpp "QString q = u'\\'' + QString(t).replace(u'\\'', QStringLiteral(\"''\")) + u'\\'';"
case_ "SQL quotes are doubled outside the SQL layer" database/procedures/P.cpp "s.replace(\"'\", \"''\");"
case_ "framework/data (orvia_data) links Qt Gui or Widgets" deps.dot '    "node4" -> "node6" // orvia_data -> Qt6::Widgets'
case_ "server program orvia-dataserver links a framework library" deps.dot '    "node2" -> "node7" // orvia_dataserver -> orvia_forms'
case_ "server program orvia-dataserver links a framework library" deps.dot '    "node3" -> "node8" // orvia_core -> Qt6::Gui'

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases refused as expected"
