# Copies the generated data files named in LIST (one path a line, relative to
# the program folder) from the program folder FROM to the program folder TO.
# When FROM is a configured build tree, its files are brought up to date first.
if(EXISTS "${FROM}/CMakeCache.txt")
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${FROM}" --target program_assets
                    RESULT_VARIABLE built)
    if(NOT built EQUAL 0)
        message(FATAL_ERROR "Could not bring the data files in ${FROM} up to date")
    endif()
endif()
file(STRINGS "${LIST}" files)
foreach(file IN LISTS files)
    if(NOT EXISTS "${FROM}/${file}")
        message(FATAL_ERROR "${FROM}/${file} is missing: build the normal tree first (bash scripts/build.sh default)")
    endif()
    get_filename_component(folder "${TO}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${FROM}/${file}" "${TO}/${file}" ONLY_IF_DIFFERENT)
endforeach()
