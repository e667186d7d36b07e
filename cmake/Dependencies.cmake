# Every dependency comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(HTMLCXX REQUIRED IMPORTED_TARGET htmlcxx)

# The JDK supplies jni.h for the exports and the JVM that the JNI tests start.
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI REQUIRED)
# Only the header: the JVM loads the library, the library never links the JVM.
add_library(jni_headers INTERFACE)
target_include_directories(jni_headers INTERFACE ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
find_package(Java REQUIRED COMPONENTS Development)

if(SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT SANITIZE STREQUAL "")
  message(FATAL_ERROR "SANITIZE must be empty, address or thread")
endif()

if(BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BUILD_FUZZERS needs clang (libFuzzer)")
  endif()
  # Coverage counters everywhere, so a fuzz target is guided through the libraries.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Lzma86 stands on liblzma's raw LZMA1 coder and its x86 filter.
pkg_check_modules(LZMA REQUIRED IMPORTED_TARGET liblzma)

if(BUILD_TESTS)
  # Independent implementations for known answers: libtomcrypt (XTEA, MD5,
  # SHA-256) and the LZMA SDK's own decoder sources from lzma-dev.
  pkg_check_modules(TOMCRYPT REQUIRED IMPORTED_TARGET libtomcrypt)
  set(LZMA_SDK_DIR /usr/include/lzma)
  if(NOT EXISTS ${LZMA_SDK_DIR}/LzmaDec.c)
    message(FATAL_ERROR "lzma-dev's LzmaDec.c is missing (scripts/setup.sh installs it)")
  endif()
endif()
if(BUILD_BENCH)
  # OpenSSL's MD5 as the yardstick of ours; libtomcrypt's XTEA as that of the cipher.
  pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)
  pkg_check_modules(TOMCRYPT REQUIRED IMPORTED_TARGET libtomcrypt)
  # Boost (headers only): the ring benchmark measures Boost.Lockfree's
  # single-producer queue beside our rings.
  find_package(Boost 1.74 REQUIRED)
endif()
