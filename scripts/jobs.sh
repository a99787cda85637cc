# Sourced by the build, test and web scripts: how many jobs to run at once.

refuse() {
    echo "$(basename "$0"): $1" >&2
    exit 2
}

# The whole number of jobs in $1 (named $2 in the message), or a message and status 2.
job_count() {
    if [[ ! "$1" =~ ^[1-9][0-9]{0,3}$ ]]; then
        echo "$(basename "$0"): $2 needs a whole number of jobs from 1 to 9999, not '$1'" >&2
        return 2
    fi
    echo "$1"
}

# Reads the -j N, -jN or --parallel N option at the front of "$@" into $jobs, and how many words
# it took into $taken (for the caller's shift). A wrong count ends the script with status 2.
take_jobs() {
    case "$1" in
        -j | --parallel)
            [ $# -ge 2 ] || refuse "$1 needs a number of jobs"
            jobs=$(job_count "$2" "$1") || exit 2
            taken=2
            ;;
        *)
            jobs=$(job_count "${1#-j}" -j) || exit 2
            taken=1
            ;;
    esac
}

# The jobs the first set variable among $@ names (checked), else one per core.
default_jobs() {
    local name
    for name in "$@"; do
        if [ -n "${!name:-}" ]; then
            job_count "${!name}" "$name"
            return
        fi
    done
    nproc
}
