# Lists the suites of a GoogleTest program and writes the ctest file that runs
# each suite in a process of its own (see CMakeLists.txt: a process per test
# spent more time starting than testing).
#   -DEXE=program -DOUT=file -DLABEL=label [-DPREFIX=prefix]
#   [-DSERIAL_SUITES=a|b -DSERIAL_LABEL=label -DSERIAL_LOCK=lock]
#   [-DENVIRONMENT=VAR=value] [-DNEEDS_OFFICE=regex -DOFFICE_FIXTURE=name -DOFFICE_ENV=VAR=value]
# The suites named in SERIAL_SUITES take SERIAL_LABEL and take turns on
# SERIAL_LOCK, without ENVIRONMENT; a suite with a test whose name matches
# NEEDS_OFFICE requires OFFICE_FIXTURE and gets OFFICE_ENV. Each test is
# named PREFIX followed by its suite (two programs may hold suites of one name).
string(REPLACE "|" ";" SERIAL_SUITES "${SERIAL_SUITES}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} --gtest_list_tests
                OUTPUT_VARIABLE _list RESULT_VARIABLE _rc ERROR_VARIABLE _err TIMEOUT 120)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${_rc}): ${_err}")
endif()
string(REPLACE ";" "\\;" _list "${_list}")
string(REPLACE "\n" ";" _lines "${_list}")
set(_suites)
set(_suite)
foreach(_line IN LISTS _lines)
  if(_line MATCHES "^([^ #]+)\\.")
    set(_suite ${CMAKE_MATCH_1})
    list(APPEND _suites ${_suite})
    set(_count_${_suite} 0)
  elseif(_line MATCHES "^  ([^ #]+)" AND _suite)
    math(EXPR _count_${_suite} "${_count_${_suite}} + 1")
    if(NEEDS_OFFICE AND "${_suite}.${CMAKE_MATCH_1}" MATCHES "${NEEDS_OFFICE}")
      set(_office_${_suite} ON)
    endif()
  endif()
endforeach()
set(_text "")
foreach(_suite IN LISTS _suites)
  # A suite of many tests (the files of the fuzz corpora, one test each) runs
  # in parts of about 25 tests (GoogleTest's shards within the suite), so that
  # it does not end the run alone; the larger parts start first.
  set(_count ${_count_${_suite}})
  math(EXPR _parts "(${_count} + 24) / 25")
  if(_parts LESS 1)
    set(_parts 1)
  endif()
  math(EXPR _last "${_parts} - 1")
  foreach(_part RANGE ${_last})
    set(_name "${PREFIX}${_suite}")
    set(_env "${ENVIRONMENT}")
    if(_parts GREATER 1)
      string(APPEND _name ":${_part}")
      list(APPEND _env "GTEST_TOTAL_SHARDS=${_parts}" "GTEST_SHARD_INDEX=${_part}")
    endif()
    math(EXPR _cost "${_count} / ${_parts}")
    string(APPEND _text "add_test([==[${_name}]==] [==[${EXE}]==] [==[--gtest_filter=${_suite}.*]==])\n")
    list(FIND SERIAL_SUITES ${_suite} _serial)
    if(_serial GREATER -1)
      set(_props "LABELS ${SERIAL_LABEL} RESOURCE_LOCK ${SERIAL_LOCK}")
      list(REMOVE_ITEM _env "${ENVIRONMENT}")
    else()
      set(_props "LABELS ${LABEL}")
      if(_office_${_suite})
        list(APPEND _env "${OFFICE_ENV}")
        string(APPEND _props " FIXTURES_REQUIRED ${OFFICE_FIXTURE}")
      endif()
    endif()
    string(APPEND _props " COST ${_cost}")
    if(_env)
      string(APPEND _props " ENVIRONMENT [==[${_env}]==]")
    endif()
    string(APPEND _text "set_tests_properties([==[${_name}]==] PROPERTIES ${_props})\n")
  endforeach()
endforeach()
file(WRITE ${OUT}.new "${_text}")
file(RENAME ${OUT}.new ${OUT})
