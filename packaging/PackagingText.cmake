# SPDX-License-Identifier: MIT
# Reads the facts the packaging files share from the one file that holds each,
# so that the .deb, the metainfo and the man pages cannot disagree. Each file
# read is a configure dependency: editing it configures the build again.

# The latest entry of a Debian changelog: PLOTFORM_RELEASE_VERSION,
# PLOTFORM_RELEASE_DATE (YYYY-MM-DD), PLOTFORM_MAINTAINER ("name <address>")
# and PLOTFORM_MAINTAINER_NAME.
function(plotform_read_release changelog)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
    file(READ ${changelog} text)
    if(NOT text MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
        message(FATAL_ERROR "${changelog}: the first line names no version")
    endif()
    set(version ${CMAKE_MATCH_1})
    set(trailer "\n -- ([^<\n]+) <([^>\n]+)>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    if(NOT text MATCHES "${trailer}")
        message(FATAL_ERROR "${changelog}: the latest entry has no trailer line")
    endif()
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_4} month)
    if(month LESS 0)
        message(FATAL_ERROR "${changelog}: no month ${CMAKE_MATCH_4}")
    endif()
    math(EXPR month "${month} + 1")
    string(LENGTH "${CMAKE_MATCH_3}" day_digits)
    set(day ${CMAKE_MATCH_3})
    if(day_digits EQUAL 1)
        set(day 0${day})
    endif()
    if(month LESS 10)
        set(month 0${month})
    endif()
    set(PLOTFORM_RELEASE_VERSION ${version} PARENT_SCOPE)
    set(PLOTFORM_RELEASE_DATE ${CMAKE_MATCH_5}-${month}-${day} PARENT_SCOPE)
    set(PLOTFORM_MAINTAINER "${CMAKE_MATCH_1} <${CMAKE_MATCH_2}>" PARENT_SCOPE)
    set(PLOTFORM_MAINTAINER_NAME "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# Plain text, paragraphs separated by blank lines, as AppStream <p> elements;
# with a third argument, the language they are in (xml:lang).
function(plotform_paragraphs_as_xml file out)
    set(open "<p>")
    if(ARGC GREATER 2)
        set(open "<p xml:lang=\"${ARGV2}\">")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} text)
    string(STRIP "${text}" text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REGEX REPLACE "\n\n+" "</p>\n    ${open}" text "${text}")
    # What is left of the line breaks only wraps the lines of one paragraph.
    string(REGEX REPLACE "([^>])\n" "\\1 " text "${text}")
    set(${out} "    ${open}${text}</p>" PARENT_SCOPE)
endfunction()

# The items of the changelog's latest entry ("  * " lines, and the lines
# indented under them), as an AppStream release description: one <li> each.
function(plotform_release_notes_xml changelog out)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
    file(READ ${changelog} text)
    # From the end of the heading line to the trailer line.
    string(FIND "${text}" "\n" start)
    string(FIND "${text}" "\n -- " end)
    math(EXPR length "${end} - ${start}")
    string(SUBSTRING "${text}" ${start} ${length} entry)
    string(REPLACE "&" "&amp;" entry "${entry}")
    string(REPLACE "<" "&lt;" entry "${entry}")
    string(REPLACE ">" "&gt;" entry "${entry}")
    # An item's following lines continue it.
    string(REGEX REPLACE "\n    +" " " entry "${entry}")
    # Each item is a line.
    string(REGEX REPLACE "\n  \\* ([^\n]*)" "\n          <li>\\1</li>" entry "${entry}")
    string(STRIP "${entry}" entry)
    if(NOT entry MATCHES "^<li>")
        message(FATAL_ERROR "${changelog}: the latest entry has no items")
    endif()
    set(${out} "${entry}" PARENT_SCOPE)
endfunction()

# From the LICENSE file: its holder line ("YEAR NAME") and the grant below it,
# indented as the body of a License field of a machine-readable copyright file.
function(plotform_debian_copyright license holder_var grant_var)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
    file(READ ${license} text)
    if(NOT text MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
        message(FATAL_ERROR "${license}: no \"Copyright (c)\" line followed by the grant")
    endif()
    set(holder "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" grant)
    string(REGEX REPLACE "\n\n" "\n.\n" grant "${grant}")
    string(REPLACE "\n" "\n " grant "${grant}")
    set(${holder_var} "${holder}" PARENT_SCOPE)
    set(${grant_var} " ${grant}" PARENT_SCOPE)
endfunction()
