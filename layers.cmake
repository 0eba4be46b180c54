# Checks that every include of the program points down its layers. The build
# runs it (cmake -DSOURCE_DIR=<tree> [-DSTAMP=<file>] -P layers.cmake) and
# fails on the first file that includes upward or across.
#
# A file belongs to the first layer whose pattern its path (relative to the
# tree) matches; each of its #include "folder/..." lines must match the
# layer's allowed pattern and not its forbidden one. Screens are the files
# named frm*; the screen kit is core/kit/.

set(layer_names)
macro(layer name files allowed forbidden)
    list(APPEND layer_names "${name}")
    set("files_${name}" "${files}")
    set("allowed_${name}" "${allowed}")
    set("forbidden_${name}" "${forbidden}")
endmacro()

#     name                files              may include                                 but not
layer(platform            "^platform/"       "^platform/"                                 "")
layer(kit                 "^core/kit/"       "^(platform|core)/"                          "")
layer(core                "^core/"           "^(platform|core)/"                          "^core/kit/")
layer(data                "^data/"           "^(platform|core|data)/"                     "^core/kit/")
layer(link_screens        "^link/frm"        "^(platform|core|link)/"                     "")
layer(link                "^link/"           "^(platform|core|link)/"                     "^core/kit/|/frm[^/]*$")
layer(purchasing_screens  "^purchasing/frm"  "^(platform|core|link|purchasing)/"          "")
layer(purchasing          "^purchasing/"     "^(platform|core|link|purchasing)/"          "^core/kit/|/frm[^/]*$")
layer(stock_screens       "^stock/frm"       "^(platform|core|link|stock)/"               "")
layer(stock               "^stock/"          "^(platform|core|link|stock)/"               "^core/kit/|/frm[^/]*$")
layer(app                 "^app/"            "^(platform|core|data|link|purchasing|stock|app)/" "")
layer(regutil             "^regutil/"        "^(platform|regutil)/"                       "")

set(sources)
foreach(folder platform core data link purchasing stock app regutil)
    file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
    list(APPEND sources ${found})
endforeach()

set(faults "")
foreach(source IN LISTS sources)
    set(owner "")
    foreach(name IN LISTS layer_names)
        if(source MATCHES "${files_${name}}")
            set(owner "${name}")
            break()
        endif()
    endforeach()
    if(owner STREQUAL "")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[^\"]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*$" "\\1" included "${line}")
        if(NOT included MATCHES "/")
            continue() # a file beside it, by its bare name
        endif()
        set(fault FALSE)
        if(NOT included MATCHES "${allowed_${owner}}")
            set(fault TRUE)
        elseif(NOT "${forbidden_${owner}}" STREQUAL "" AND included MATCHES "${forbidden_${owner}}")
            set(fault TRUE)
        endif()
        if(fault)
            string(APPEND faults "\n  ${source} (${owner}) includes ${included}")
        endif()
    endforeach()
endforeach()

if(NOT faults STREQUAL "")
    message(FATAL_ERROR "Includes against the layers:${faults}")
endif()
if(DEFINED STAMP)
    file(TOUCH "${STAMP}")
endif()
