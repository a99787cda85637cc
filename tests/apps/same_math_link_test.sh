#!/usr/bin/env bash
# Every math function an executable or its shared libraries (Bullet's) call comes from the
# executable's own copy of musl's, none from glibc's libm.
# tests/apps/same_math_link_test.sh NM "FUNCTIONS" EXECUTABLE...
set -euo pipefail
nm=$1
functions=" $2 "
shift 2
status=0
for exe in "$@"; do
    defined=" $("$nm" -D --defined-only "$exe" | awk '{print $3}' | tr '\n' ' ') "
    for f in $("$nm" -D --undefined-only "$exe" | awk '{sub(/@.*/, "", $2); print $2}'); do
        if [[ $functions == *" $f "* ]]; then
            echo "$exe: $f comes from a shared library"
            status=1
        fi
    done
    # Each library on the executable's link line (the ones it exports its functions to) but
    # glibc's own parts.
    needed=" $(readelf -d "$exe" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ') "
    for lib in $(ldd "$exe" | awk '$2 == "=>" && $3 ~ /^\// {print $1 "=" $3}'); do
        [[ $needed == *" ${lib%%=*} "* ]] || continue
        lib=${lib#*=}
        case $(basename "$lib") in
            libc.so* | libm.so* | libstdc++.so* | libgcc_s.so* | ld-linux*) continue ;;
        esac
        for f in $("$nm" -D --undefined-only "$lib" | awk '{sub(/@.*/, "", $2); print $2}'); do
            if [[ $functions == *" $f "* && $defined != *" $f "* ]]; then
                echo "$exe: $(basename "$lib") takes $f from glibc"
                status=1
            fi
        done
    done
    [ $status -eq 0 ] && echo "$exe: every math function is musl's"
done
exit $status
