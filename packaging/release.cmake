# What the release says about itself, beside the version of project(): its date, who makes it,
# its licence. The manual pages, the AppStream metadata, the changelog and the package take
# them from here.
set(KESTROVA_RELEASE_DATE 2026-12-22)
set(KESTROVA_CONTACT kestrova@example.org)
set(KESTROVA_MAINTAINER "Kestrova developers <${KESTROVA_CONTACT}>")
set(KESTROVA_APPSTREAM_ID org.example.kestrova)
set(KESTROVA_SCREENSHOTS_URL "https://kestrova.example.org/screenshots")

# PLACEHOLDERS: the project has not chosen a licence yet (see data/copyright). The metadata
# tools insist on an SPDX expression for the program and a permissive licence for the
# metadata file itself; these stand in until the choice is made.
set(KESTROVA_LICENSE "LicenseRef-not-yet-chosen")
set(KESTROVA_METADATA_LICENSE "CC0-1.0")

# The release date as a Debian changelog wants it: "Tue, 22 Dec 2026 00:00:00 +0000". The day
# of the week comes from the count of days since 1970-01-01 (a Thursday).
function(kestrova_rfc2822_date iso_date out)
    string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" matched "${iso_date}")
    if(NOT matched)
        message(FATAL_ERROR "release date ${iso_date} is not YYYY-MM-DD")
    endif()
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "1${CMAKE_MATCH_2} - 100")
    math(EXPR day "1${CMAKE_MATCH_3} - 100")
    # Days from the civil date, counting years from March so that leap days come last.
    if(month LESS_EQUAL 2)
        math(EXPR year_from_march "${year} - 1")
        math(EXPR month_from_march "${month} + 9")
    else()
        set(year_from_march ${year})
        math(EXPR month_from_march "${month} - 3")
    endif()
    math(EXPR days "365 * ${year_from_march} + ${year_from_march} / 4 - ${year_from_march} / 100
                    + ${year_from_march} / 400 + (153 * ${month_from_march} + 2) / 5
                    + ${day} - 1 - 719468")
    math(EXPR weekday "(${days} + 4) % 7")
    set(weekdays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdays ${weekday} weekday_name)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    set(${out} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
kestrova_rfc2822_date(${KESTROVA_RELEASE_DATE} KESTROVA_RELEASE_DATE_RFC2822)
