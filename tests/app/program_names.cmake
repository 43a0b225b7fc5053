# Both programs speak in their own name: `--version` says the name and the version, every error
# starts with the program's own name (never the other's) and ends in exit status 2, and keno's
# help lists the keys and the files its options take. Called as: cmake -DKENO=keno -DSIM=keno-sim -DVERSION=X -P program_names.cmake
set(failures "")

# expect(PROGRAM STATUS STREAM TEXT ARGS...): running PROGRAM with ARGS exits with STATUS and
# its STREAM (out or err) starts with TEXT.
function(expect program status stream text)
  execute_process(COMMAND "${program}" ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE result)
  get_filename_component(name "${program}" NAME)
  string(FIND "${${stream}}" "${text}" at)
  if(NOT result EQUAL status OR NOT at EQUAL 0)
    set(failures "${failures}\n${name} ${ARGN}: status ${result}, ${stream}: ${${stream}}"
        PARENT_SCOPE)
  endif()
endfunction()

expect("${KENO}" 0 out "keno ${VERSION}\n" --version)
expect("${SIM}" 0 out "keno-sim ${VERSION}\n" --version)
expect("${KENO}" 2 err "keno: " --no-such-flag)
expect("${SIM}" 2 err "keno-sim: " --no-such-flag)
expect("${SIM}" 2 err "keno-sim: " --rounds 0)
# The script runner is shared: each program names itself when a script cannot be read.
expect("${SIM}" 2 err "keno-sim: cannot read script" --script /nonexistent/x.keno-script)
expect("${KENO}" 2 err "keno: cannot read script" --screenshot /nonexistent/x.png --frames 1
       --script /nonexistent/x.keno-script)

execute_process(COMMAND "${KENO}" --help OUTPUT_VARIABLE help)
# and names what it takes: a FILE for the picture and the script, and what --script needs.
foreach(key "click or touch" "M " "F11" "Escape or Backspace" "close button" "--screenshot FILE"
        "--script FILE" "only with --screenshot")
  string(FIND "${help}" "${key}" at)
  if(at LESS 0)
    set(failures "${failures}\nkeno --help does not name '${key}'")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
