# SPDX-License-Identifier: GPL-3.0-or-later
# Writes OUT, a C++ file defining the bytes of LOGO and ICON as arrays.
function(embed_array var file out_text)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" length)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
    set(${out_text} "extern const unsigned char ${var}[] = {\n${bytes}\n};\nextern const unsigned ${var}_size = sizeof ${var};\n" PARENT_SCOPE)
endfunction()
embed_array(kestrova_logo_bmp ${LOGO} logo_text)
embed_array(kestrova_icon_ico ${ICON} icon_text)
file(WRITE ${OUT} "// Generated from resources/logo.bmp and resources/kstrv.ico; do not edit.\n${logo_text}${icon_text}")
