# The system packages the libraries are built on, looked up once for the whole build. The fuzz
# project (tests/fuzz) includes this file too: the libraries it links name these targets.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# engine: windowing, input and audio, drawing, pictures, fonts.
pkg_check_modules(ENGINE_DEPS REQUIRED IMPORTED_TARGET
  sdl2 SDL2_mixer egl glesv2 libpng freetype2)
# Web requests: libcurl's headers only. The engine opens the library when the first transfer needs
# it (network/CurlLibrary.h), so nothing links it.
pkg_check_modules(CURL_HEADERS REQUIRED libcurl)
# common: the user data store and the JSON reader.
pkg_check_modules(COMMON_DEPS REQUIRED IMPORTED_TARGET sqlite3)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
# platform: the host window and the web client, the device values and the XML reader of the web
# ad controls.
pkg_check_modules(PLATFORM_DEPS REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(PLATFORM_NET REQUIRED IMPORTED_TARGET pugixml)
# The device values' random bytes and digest: libcrypto's headers only; the platform layer opens
# the library when it first makes one.
pkg_check_modules(CRYPTO_HEADERS REQUIRED libcrypto)
# The program: its window and context, the copy of software-drawn frames to the window (XCB with
# MIT-SHM), mp3 decoding, the social client's Graph requests, URI building and task continuations
# (the REST SDK's headers reach into OpenSSL).
pkg_check_modules(APP_DEPS REQUIRED IMPORTED_TARGET sdl2 egl glesv2 xcb xcb-shm)
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
find_package(cpprestsdk REQUIRED)
find_package(OpenSSL REQUIRED)
