# Reads `nm -A` of a static C library and prints the members that define the symbols in `want`
# (space separated), with every member those need in turn: the functions asked for and their
# kernels and tables. The C runtime's own hooks (the stack protector) stay with the host's libc,
# and the linker's own symbols with the linker.
# Symbols the library does not define are printed as "missing NAME".
{
    split($1, path, ":")  # library:member:address
    member = path[2]
    if (NF == 3 && $2 ~ /^[TDRBVWC]$/) {
        if (!($3 in definer)) definer[$3] = member
    } else if ($2 == "U") {
        needs[member] = needs[member] " " $3
    }
}
END {
    stop["__stack_chk_fail"] = 1
    stop["_GLOBAL_OFFSET_TABLE_"] = 1
    count = split(want, queue, " ")
    for (head = 1; head <= count; head++) {
        symbol = queue[head]
        if (symbol in stop || symbol in seen) continue
        seen[symbol] = 1
        if (!(symbol in definer)) {
            print "missing " symbol
            continue
        }
        member = definer[symbol]
        if (member in taken) continue
        taken[member] = 1
        print member
        k = split(needs[member], more, " ")
        for (j = 1; j <= k; j++) queue[++count] = more[j]
    }
}
