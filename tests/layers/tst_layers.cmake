# Each case: a file, what it includes, and whether the layers allow it. The
# check runs over a tree holding just that file; a case fails when the check
# passes what it should refuse or refuses what it should pass.

set(cases
    #  file                          includes                        allowed
    "link/pcframe.cpp|core/database.h|yes"
    "link/pcframe.cpp|purchasing/frmbuy.h|no"
    "link/pcframe.cpp|purchasing/saleline.h|no"
    "link/pcframe.cpp|link/frmlist.h|no"
    "link/pcframe.cpp|core/kit/screen.h|no"
    "link/frmlist.cpp|core/kit/screen.h|yes"
    "core/money.cpp|core/kit/widgets/controls.h|no"
    "core/money.cpp|link/pclink.h|no"
    "core/kit/screen.cpp|core/settings.h|yes"
    "core/kit/screen.cpp|link/frmlist.h|no"
    "purchasing/saleline.cpp|link/pclink.h|yes"
    "purchasing/saleline.cpp|purchasing/frmsale.h|no"
    "purchasing/frmsale.cpp|stock/frmstock.h|no"
    "stock/frmstock.cpp|purchasing/frmbuy.h|no"
    "stock/itemcount.cpp|stock/meatcount.h|yes"
    "app/frmmain.cpp|stock/frmstock.h|yes"
    "regutil/regkeep.cpp|core/settings.h|no"
    "regutil/regkeep.cpp|platform/registry.h|yes"
    "platform/registry.cpp|core/paths.h|no")

set(faults "")
set(index 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 file)
    list(GET fields 1 included)
    list(GET fields 2 allowed)
    math(EXPR index "${index} + 1")
    set(tree "${WORK}/${index}")
    file(REMOVE_RECURSE "${tree}")
    file(WRITE "${tree}/${file}" "#include \"${included}\"\n")
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${tree}" -P "${CHECK}"
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(allowed STREQUAL "yes" AND NOT result EQUAL 0)
        string(APPEND faults "\n  refused: ${file} including ${included}")
    elseif(allowed STREQUAL "no" AND result EQUAL 0)
        string(APPEND faults "\n  passed: ${file} including ${included}")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")

if(NOT faults STREQUAL "")
    message(FATAL_ERROR "The layers' check judged wrong:${faults}")
endif()
