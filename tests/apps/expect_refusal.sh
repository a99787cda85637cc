#!/usr/bin/env bash
# expect_refusal.sh MESSAGE COMMAND [ARGUMENT...]: passes when COMMAND ends with a status other
# than 0 and what it writes (either stream) holds MESSAGE, a fixed text. Arguments are passed as
# given, empty ones included.
message=$1
shift
output=$("$@" 2>&1)
status=$?
if [ "$status" -eq 0 ]; then
    printf 'expected a refusal, but it ended with status 0:\n%s\n' "$output"
    exit 1
fi
if [[ "$output" != *"$message"* ]]; then
    printf 'status %d, but the output lacks "%s":\n%s\n' "$status" "$message" "$output"
    exit 1
fi
printf 'refused with status %d: %s\n' "$status" "$message"
