# Replays one cut-down monkey script from a fresh store where dinosaur OPEN is open.
file(WRITE "${OUT}/store.json" "{\"isFirst\":true,\"OpenLevelNo\":${OPEN}}")
execute_process(COMMAND "${RUNNER}" --host "${HOST}" --store "${OUT}/store.json" --script "${SCRIPT}"
                        --seed "${SEED}" --trace "${OUT}/trace.jsonl"
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay ended with ${rc}; trace in ${OUT}/trace.jsonl")
endif()
