# A target is a folder: every .cpp file below it belongs to it.

# folder_sources(<variable> <folder> [<pattern of files to leave out>])
function(folder_sources variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(ARGN)
        list(FILTER sources EXCLUDE REGEX "${ARGN}")
    endif()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

set(ENGINE_FOLDERS os foundation progs models net server sound client render ui capture platform host sys)
