# Writes the ctest file of a test program: one test per suite, which runs the suite's tests in one process.
# Called after each link with PROGRAM, PREFIX, WORKDIR, OUT and PROPERTIES (ctest properties of every suite).
execute_process(COMMAND ${PROGRAM} --gtest_list_tests WORKING_DIRECTORY ${WORKDIR}
                OUTPUT_VARIABLE listed RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
    file(REMOVE ${OUT})
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listed}")
endif()
# A suite's line starts in the first column and ends with its dot ("Suite." or "Cases/Suite.", a comment may follow);
# its tests stand indented below it.
string(REGEX MATCHALL "(^|\n)[^ \n#][^ \n]*\\." suites "${listed}")
set(content "")
foreach(line IN LISTS suites)
    string(STRIP "${line}" line)
    string(REGEX REPLACE "\\.$" "" suite "${line}")
    if(suite MATCHES "(^|/)DISABLED_")
        continue()
    endif()
    set(name "${PREFIX}${suite}")
    string(APPEND content "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
                          "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==]")
    if(PROPERTIES)
        string(APPEND content " ${PROPERTIES}")
    endif()
    string(APPEND content ")\n")
endforeach()
if(content STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} lists no test")
endif()
file(WRITE ${OUT} "${content}")
