# One float math on every build: the fights are decided by Bullet and the game through the C
# library's math functions, and glibc's and musl's differ in the last bit of some results. The web
# build's C library is musl; here the same functions come from Debian's musl (musl-dev), linked
# into every executable ahead of glibc, so that our code and Debian's Bullet libraries resolve to
# them. Nothing is copied into the tree: the members are taken from musl's libc.a when configuring.
#
# No build contracts a multiply and an add into one rounding (x86-64 without FMA and wasm have no
# fused instruction, but a flag elsewhere must not bring it in).
add_compile_options(-ffp-contract=off)

if(EMSCRIPTEN)
    return()  # emscripten's own C library is musl
endif()

set(VORN_MUSL_LIBC "/usr/lib/${CMAKE_SYSTEM_PROCESSOR}-linux-musl/libc.a"
    CACHE FILEPATH "musl's static C library (Debian's musl-dev), the source of the math functions")
if(NOT EXISTS "${VORN_MUSL_LIBC}")
    message(FATAL_ERROR "same math: ${VORN_MUSL_LIBC} is missing; install musl-dev "
                        "(scripts/setup.sh does) or set VORN_MUSL_LIBC")
endif()

# The real functions of the C math library on float and double (not long double: its format is
# the machine's).
set(musl_names
    acos acosh asin asinh atan atan2 atanh cbrt ceil copysign cos cosh erf erfc exp exp10 exp2
    expm1 fdim floor fma fmax fmin fmod frexp hypot ilogb ldexp lgamma llrint llround log log10
    log1p log2 logb lrint lround modf nearbyint nextafter pow remainder remquo rint round scalbln
    scalbn sin sincos sinh sqrt tan tanh tgamma trunc)
set(VORN_MATH_FUNCTIONS "")
foreach(name IN LISTS musl_names)
    list(APPEND VORN_MATH_FUNCTIONS ${name} ${name}f)
endforeach()
list(JOIN VORN_MATH_FUNCTIONS " " musl_wanted)

find_program(VORN_NM NAMES ${CMAKE_NM} nm REQUIRED)
find_program(VORN_AR NAMES ${CMAKE_AR} ar REQUIRED)
find_program(VORN_AWK NAMES awk REQUIRED)
set(musl_dir "${CMAKE_BINARY_DIR}/same-math")
file(REMOVE_RECURSE "${musl_dir}")
file(MAKE_DIRECTORY "${musl_dir}")
execute_process(
    COMMAND "${VORN_NM}" -A "${VORN_MUSL_LIBC}"
    COMMAND "${VORN_AWK}" -v "want=${musl_wanted}" -f "${CMAKE_CURRENT_LIST_DIR}/musl_closure.awk"
    OUTPUT_VARIABLE musl_members RESULT_VARIABLE musl_status
    ERROR_QUIET  # nm names the members without symbols
    OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\n" ";" musl_members "${musl_members}")
set(musl_missing ${musl_members})
list(FILTER musl_missing INCLUDE REGEX "^missing ")
if(NOT musl_status EQUAL 0 OR NOT musl_members OR musl_missing)
    message(FATAL_ERROR "same math: reading ${VORN_MUSL_LIBC} failed (${musl_status}): ${musl_missing}")
endif()
execute_process(COMMAND "${VORN_AR}" x "${VORN_MUSL_LIBC}" ${musl_members}
                WORKING_DIRECTORY "${musl_dir}" RESULT_VARIABLE musl_status)
if(NOT musl_status EQUAL 0)
    message(FATAL_ERROR "same math: cannot extract the math members of ${VORN_MUSL_LIBC}")
endif()
set(VORN_MATH_ARCHIVE "${musl_dir}/libvorn_musl_math.a")
execute_process(COMMAND "${VORN_AR}" rcs "${VORN_MATH_ARCHIVE}" ${musl_members}
                WORKING_DIRECTORY "${musl_dir}" RESULT_VARIABLE musl_status)
if(NOT musl_status EQUAL 0)
    message(FATAL_ERROR "same math: cannot write ${VORN_MATH_ARCHIVE}")
endif()
list(LENGTH musl_members musl_count)
message(STATUS "same math: ${musl_count} members of ${VORN_MUSL_LIBC}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${VORN_MUSL_LIBC}"
             "${CMAKE_CURRENT_LIST_DIR}/musl_closure.awk")

# Whole, last on every link line, before the compiler's own libraries (glibc's libm among them).
# Whole, since the linker takes no member of an archive for a shared library's call alone (Bullet
# calls cosf where our code calls sincosf); the executable exports each function a shared library
# on its link line calls, so that the library resolves to it.
set(VORN_HOST_CXX_STANDARD_LIBRARIES "${CMAKE_CXX_STANDARD_LIBRARIES}")  # bench/glibc_math
set(musl_link "-Wl,--whole-archive \"${VORN_MATH_ARCHIVE}\" -Wl,--no-whole-archive")
string(APPEND CMAKE_CXX_STANDARD_LIBRARIES " ${musl_link}")
string(APPEND CMAKE_C_STANDARD_LIBRARIES " ${musl_link}")
