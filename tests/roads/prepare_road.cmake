# Puts a road's output folder in its starting state: no shots from an earlier run, and the store
# the road starts from: a fresh one, or one where the dinosaurs up to OPEN are open.
#   cmake -DOUT=DIR [-DOPEN=N] -P prepare_road.cmake
file(REMOVE_RECURSE "${OUT}/shots")
file(REMOVE "${OUT}/trace.jsonl")
file(MAKE_DIRECTORY "${OUT}")
if(OPEN)
  file(WRITE "${OUT}/store.json" "{\"isFirst\":true,\"OpenLevelNo\":${OPEN}}\n")
else()
  file(WRITE "${OUT}/store.json" "{}\n")
endif()
