#!/usr/bin/env bash
# Runs the scale data maker with small counts and checks that what it wrote agrees as the screens leave it:
# every audited document's lines sum to its header, the money rows of the postings match the amounts paid
# and received, and the file is sound.
# Usage: makedata_check.sh PATH_TO_kelvara_makedata
set -euo pipefail
maker=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$maker" --out "$dir" --products 40 --years 1 --sales-per-day 3 --purchases-per-day 2 --customers 5 \
    --suppliers 3 --employees 2 --receipts-per-day 1 --payments-per-day 1 --movements-per-day 2 >/dev/null 2>&1
db="$dir/KLVData1.mdb"
fail=0
check() { # name, statement, expected
    local got
    got=$(sqlite3 -batch "$db" "$2")
    if [[ "$got" != "$3" ]]; then
        echo "FAIL $1: expected '$3', got '$got'"
        fail=1
    fi
}
check "integrity" "pragma integrity_check" "ok"
check "sales written" "select count(*) > 1000 from xsfx" "1"
check "purchases written" "select count(*) > 700 from cgfx" "1"
check "movements written" "select count(*) > 700 from rkfx" "1"
check "sales headers match their lines" \
    "select count(*) from xsglz h where shbj='已审核' and round(h.hjje,2) <>
       (select round(coalesce(sum(je),0),2) from xsfx where dh=h.dh)" "0"
check "purchase headers match their lines" \
    "select count(*) from cgglz h where shbj='已审核' and round(h.hjje,2) <>
       (select round(coalesce(sum(je),0),2) from cgfx where dh=h.dh)" "0"
check "movement headers match their lines" \
    "select count(*) from rkglz h where shbj='已审核' and round(h.hjje,2) <>
       (select round(coalesce(sum(je),0),2) from rkfx where dh=h.dh)" "0"
check "purchase payments match the amounts paid" \
    "select count(*) from cgglz h where shbj='已审核' and round(h.sfe,2) <>
       (select round(coalesce(sum(je),0),2) from fkfx where dh=h.dh and shbj='已审核')" "0"
check "sales receipts match the amounts received" \
    "select count(*) from xsglz h where shbj='已审核' and round(h.sse,2) <>
       (select round(coalesce(sum(je),0),2) from skfx where dh=h.dh and shbj='已审核')" "0"
check "later receipts and payments written" \
    "select (select count(*) from skfx where coalesce(bz,'')='') > 50 and
            (select count(*) from fkfx where coalesce(bz,'')='') > 50" "1"
check "some debts stay open" \
    "select (select count(*) from xsglz where round(qk,2)<>0) > 0 and
            (select count(*) from cgglz where round(qk,2)<>0) > 0" "1"
check "every sales debt is what is left to receive" \
    "select count(*) from xsglz where round(qk,2) <> round(yse-sse,2)" "0"
check "every purchase debt is what is left to pay" \
    "select count(*) from cgglz where round(qk,2) <> round(yfe-sfe,2)" "0"
check "no held documents" "select count(*) from cgglz where shbj<>'已审核'" "0"
check "other income and expense written" "select count(*) > 300 from szfx" "1"
check "each other record carries its amount in its kind's column only" \
    "select count(*) from szfx where not (lb='收入' and se>0 and ze=0 or lb='支出' and ze>0 and se=0)" "0"
check "other records name listed items" "select count(*) from szfx where xm not in (select xm from szxm)" "0"
exit $fail
