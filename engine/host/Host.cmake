# The host-call layer's build settings: the Java host classes, the JDK (jni.h for the JNI backend),
# stb_image_write for the shared screenshot, and the real-JVM test with its javac-built classes.
#
# Class paths are JNI class names ("org/pelorin/app/PelorinActivity"). The incoming natives are
# exported under the JNI naming rule for them, so changing one renames those symbols too.
set(PELORIN_HOST_ACTIVITY_CLASS "org/pelorin/app/PelorinActivity" CACHE STRING
    "Java class of the host activity (share, rate, links, back key)")
set(PELORIN_AD_ACTIVITY_CLASS "org/pelorin/app/AdActivity" CACHE STRING
    "Java class of the ad activity (rewarded video, full-screen advert; calls Pause and Resume)")
set(PELORIN_AD_BRIDGE_CLASS "org/pelorin/ads/ZorvaneBridge" CACHE STRING
    "Java class of the ad SDK bridge (banners, interstitials, icon and overlay adverts)")
set(PELORIN_REWARD_VIDEO_CLASS "org/pelorin/ads/ZorvaneRewardVideo" CACHE STRING
    "Java class of the ad SDK's rewarded video (calls the three reward natives)")

# JNI mangling: "_" becomes "_1" and "/" becomes "_". Other escapes are not needed for plain
# ASCII names, so anything else is refused here rather than exported under a wrong name.
function(pelorin_jni_mangle class_path out_var)
  if(NOT class_path MATCHES "^[A-Za-z][A-Za-z0-9_]*(/[A-Za-z][A-Za-z0-9_]*)*$")
    message(FATAL_ERROR "host classes: '${class_path}' is not a Java class path like "
                        "org/pelorin/app/PelorinActivity (ASCII letters, digits, '_', '/')")
  endif()
  string(REPLACE "_" "_1" mangled "${class_path}")
  string(REPLACE "/" "_" mangled "${mangled}")
  set(${out_var} "${mangled}" PARENT_SCOPE)
endfunction()

set(_pelorin_host_defs)
foreach(role HOST_ACTIVITY AD_ACTIVITY AD_BRIDGE REWARD_VIDEO)
  pelorin_jni_mangle("${PELORIN_${role}_CLASS}" _mangled)
  list(APPEND _pelorin_host_defs PELORIN_${role}_CLASS="${PELORIN_${role}_CLASS}"
                                 PELORIN_JNI_${role}=${_mangled})
endforeach()
target_compile_definitions(engine PUBLIC ${_pelorin_host_defs})

if(EMSCRIPTEN)
  return()  # the browser has no JVM; stb comes with the web build's own copy
endif()

# The screenshot for sharing is written with stb_image_write (Debian's libstb holds the code).
pkg_check_modules(PELORIN_STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(engine PUBLIC PkgConfig::PELORIN_STB)

# The JDK: javac for the test classes, jni.h for the backend. Without one the JNI backend and the
# exported natives are left out of the desktop build and the JVM test reports itself skipped.
find_package(Java 11 COMPONENTS Development)
if(Java_JAVAC_EXECUTABLE AND NOT DEFINED ENV{JAVA_HOME} AND NOT JAVA_HOME)
  # Take the JDK that javac belongs to, so the classes and the JVM are of one version.
  get_filename_component(_pelorin_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(_pelorin_jdk "${_pelorin_javac}" DIRECTORY)
  get_filename_component(JAVA_HOME "${_pelorin_jdk}" DIRECTORY)
endif()
find_package(JNI COMPONENTS JVM)

if(JNI_FOUND)
  target_include_directories(engine PUBLIC ${JNI_INCLUDE_DIRS})
  target_compile_definitions(engine PUBLIC PELORIN_HAVE_JNI=1)
endif()

set(_pelorin_jni_dir ${CMAKE_SOURCE_DIR}/tests/engine/jni)
if(JNI_FOUND AND Java_JAVAC_EXECUTABLE)
  include(UseJava)
  # The Java stand-ins are written for the configured class paths.
  set(_pelorin_java_sources)
  foreach(role HOST_ACTIVITY AD_ACTIVITY AD_BRIDGE REWARD_VIDEO)
    set(path "${PELORIN_${role}_CLASS}")
    string(FIND "${path}" "/" slash REVERSE)
    if(slash EQUAL -1)
      set(PACKAGE_LINE "")
      set(CLASS_NAME "${path}")
    else()
      string(SUBSTRING "${path}" 0 ${slash} pkg)
      math(EXPR start "${slash} + 1")
      string(SUBSTRING "${path}" ${start} -1 CLASS_NAME)
      string(REPLACE "/" "." pkg "${pkg}")
      set(PACKAGE_LINE "package ${pkg};")
    endif()
    string(TOLOWER "${role}" template)
    set(out ${CMAKE_BINARY_DIR}/host-java/${path}.java)
    configure_file(${_pelorin_jni_dir}/${template}.java.in ${out} @ONLY)
    list(APPEND _pelorin_java_sources ${out})
  endforeach()
  add_jar(host_test_classes SOURCES ${_pelorin_java_sources} ${_pelorin_jni_dir}/HostRecorder.java
          OUTPUT_DIR ${CMAKE_BINARY_DIR}/host-java)
  get_target_property(_pelorin_host_jar host_test_classes JAR_FILE)

  # Its own program (the test source is .cc so that the engine test glob leaves it alone): it
  # starts a JVM, which must not share a process with the other tests, and it needs the game.
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(host_jvm_tests ${_pelorin_jni_dir}/JvmHostTest.cc)
  add_dependencies(host_jvm_tests host_test_classes)
  # The whole game library, so that the exported natives are in the program like in the app's .so.
  target_link_libraries(host_jvm_tests PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,game>" engine GTest::gtest
                                               GTest::gtest_main ${CMAKE_DL_LIBS})
  # The natives are looked up by their exported JNI names, as the JVM would in a shared library.
  set_target_properties(host_jvm_tests PROPERTIES ENABLE_EXPORTS ON)
  target_compile_definitions(host_jvm_tests PRIVATE PELORIN_JVM_LIBRARY="${JAVA_JVM_LIBRARY}"
                                                    PELORIN_HOST_TEST_JAR="${_pelorin_host_jar}")
  # The JVM uses SIGSEGV itself (null checks, safepoints): AddressSanitizer must leave it alone.
  # Under ThreadSanitizer the JVM's threads are made through pthread_create and the natives they
  # call are checked like any other code; what the uninstrumented JVM does among its own threads
  # is left out by the program itself (JvmHostTest.cc says why).
  gtest_discover_tests(host_jvm_tests DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=handle_segv=0:detect_leaks=0")
else()
  set(_pelorin_jvm_why "no JDK found (install openjdk-17-jdk-headless or set JAVA_HOME)")
  add_test(NAME host_jvm_tests.Skipped
           COMMAND sh -c "echo 'host_jvm_tests skipped: ${_pelorin_jvm_why}'; exit 77")
  set_tests_properties(host_jvm_tests.Skipped PROPERTIES SKIP_RETURN_CODE 77)
endif()
