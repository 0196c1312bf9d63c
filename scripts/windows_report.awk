# The Markdown tables of docs/api/windows.md from the summary that
# scripts/windows.sh writes (bit_patterns compare, library then math):
#
#   awk -f scripts/windows_report.awk build/windows/bits-summary.txt
#
# A summary line is "name: C cases, D differ (max M ulp ...)[; correctly
# rounded: first A, second B, neither N]", followed by up to six indented
# examples "(inputs): first  vs second  [tag]" and a "worst:" one.

# "0 n3 1 2 3" -> "1, 2, 3"; another status is kept in front.
function values(text,    n, parts, i, out, start) {
  n = split(text, parts, " ")
  start = 2
  if (n >= 2 && parts[2] ~ /^n[0-9]+$/) start = 3
  out = ""
  for (i = start; i <= n; ++i) out = out (out == "" ? "" : ", ") parts[i]
  if (parts[1] != "0") out = "status " parts[1] (out == "" ? "" : ": " out)
  return out == "" ? "(none)" : out
}

function call(section, name, inputs) {
  if (section == "math") {
    if (name == "pow_int" || name == "pow_third") {
      sub(/^\(/, "", inputs); sub(/\)$/, "", inputs)
      split(inputs, a, ", ")
      return "`pow(" a[1] ", " (name == "pow_third" ? "0.3333333333333333" : a[2]) ")`"
    }
    return "`" name inputs "`"
  }
  if (name == "solvePolynomialNumerically") {
    gsub(/[()]/, "", inputs)
    return "`cmath_" name "` of {" inputs "} (constant term first)"
  }
  return "`cmath_" name inputs "`"
}

function flush_section(    i) {
  if (section == "") return
  if (section == "library") {
    print "| function | calls | differ | max ulp |"
    print "|---|---|---|---|"
  } else {
    print "| function | cases | differ | max ulp | correctly rounded where they differ: Linux / Windows / neither |"
    print "|---|---|---|---|---|"
  }
  for (i = 1; i <= rows; ++i) print row[i]
  print ""
  if (cases > 0) {
    print "| call | Linux | Windows |"
    print "|---|---|---|"
    for (i = 1; i <= cases; ++i) print example[i]
    print ""
  }
  rows = 0; cases = 0
}

/^-- (library|math) --$/ {
  flush_section()
  section = $2
  print (section == "library" ? "The library's functions (`bit_patterns library`):" \
                              : "The math functions (`bit_patterns math`):")
  print ""
  shown = 0
  next
}

/^[A-Za-z_]+: [0-9]+ cases, [0-9]+ differ/ {
  name = $1; sub(/:$/, "", name)
  count = $2; differ = $4
  max = "—"
  if (match($0, /max [0-9]+ ulp/)) max = substr($0, RSTART + 4, RLENGTH - 8)
  extra = ""
  if (match($0, /[0-9]+ in sign or zero/)) extra = extra "; " substr($0, RSTART, RLENGTH)
  if (match($0, /[0-9]+ in status, count, NaN or infinity/)) extra = extra "; " substr($0, RSTART, RLENGTH)
  if (differ == 0) max = "—"
  else max = max extra
  label = (section == "library" ? "`cmath_" name "`" : "`" name "`")
  if (section == "math") {
    rounded = "—"
    if (match($0, /first [0-9]+, second [0-9]+, neither [0-9]+/)) {
      split(substr($0, RSTART, RLENGTH), r, /[ ,]+/)
      rounded = r[2] " / " r[4] " / " r[6]
    }
    row[++rows] = "| " label " | " count " | " differ " | " max " | " rounded " |"
  } else {
    row[++rows] = "| " label " | " count " | " differ " | " max " |"
  }
  shown = 0
  next
}

# The first two examples of each function, and its worst where that is
# another one.
/^    / {
  line = $0
  sub(/^    /, "", line)
  worst = 0
  if (line ~ /^worst: /) { worst = 1; sub(/^worst: /, "", line) }
  if (!worst && shown >= 2) next
  split_at = index(line, "): ")
  inputs = substr(line, 1, split_at)
  rest = substr(line, split_at + 3)
  vs = index(rest, "  vs ")
  first = substr(rest, 1, vs - 1)
  second = substr(rest, vs + 5)
  tag = ""
  if (match(second, /  \[.*\]$/)) {
    tag = substr(second, RSTART + 3, RLENGTH - 4)
    second = substr(second, 1, RSTART - 1)
  }
  key = name inputs
  if (key in seen) next
  seen[key] = 1
  if (!worst) ++shown
  example[++cases] = "| " call(section, name, inputs) " | " values(first) " | " values(second) \
                     (tag == "" ? "" : " (" tag ")") " |"
  next
}

END { flush_section() }
