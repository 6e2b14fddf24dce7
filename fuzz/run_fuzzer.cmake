# Runs one fuzzer for a fixed number of inputs from the checked-in seeds.
# New inputs go to a scratch corpus that starts empty on every run, so the
# source tree is never written and each run starts from the same corpus.
#   cmake -DFUZZER=... -DSEEDS=... -DWORK=... [-DDICT=...] [-DRUNS=20000] -P run_fuzzer.cmake
if(NOT RUNS)
  set(RUNS 20000)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
set(args -runs=${RUNS} -seed=1 -print_final_stats=1 "-artifact_prefix=${WORK}/artifacts/")
if(DICT)
  list(APPEND args "-dict=${DICT}")
endif()
execute_process(COMMAND "${FUZZER}" ${args} "${WORK}/corpus" "${SEEDS}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${rc}); the input that broke it is in ${WORK}/artifacts")
endif()
