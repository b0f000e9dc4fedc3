# A scripted headless run on the shipped game (tests/fixtures/app/BuyUpgrades.json): the first touch
# starts level 1, the development key M drops 100 money bundles of 1 gold at the sell point, the hole
# drives up and sweeps the pile, then into the upgrade zone, where a tap on the speed card buys that
# upgrade with gold (50) and one on the capacity card, with too little gold left, buys it with a
# rewarded video of the desktop ad simulator (1 s, watched to the end). The run's report must show both
# levels, and the session summary one purchase with gold, one with a video and one price spent.
#
#   cmake -DHOLE=<hole> -DINPUT=<script> -DWORK=<folder> -P BuyUpgradesRun.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/RavSDKPlug.json" "{ \"videoSeconds\": 1, \"watchToEnd\": true }\n")
execute_process(
  COMMAND "${HOLE}" --headless --frames 2000 --input "${INPUT}" --report "${WORK}/report.json"
          --summary "${WORK}/summary.json" --data-dir "${WORK}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "hole exited with ${status}:\n${out}")
endif()
file(READ "${WORK}/report.json" report)
file(READ "${WORK}/summary.json" summary)

function(expect json path wanted)
  string(JSON got GET "${json}" ${path})
  if(NOT got STREQUAL wanted)
    string(REPLACE ";" "." where "${path}")
    message(FATAL_ERROR "${where} is ${got}, not ${wanted}:\n${json}")
  endif()
endfunction()

expect("${report}" "upgrades;speed;shown" 1)
expect("${report}" "upgrades;speed;logic" 1)
expect("${report}" "upgrades;capacity;shown" 1)
expect("${report}" "upgrades;capacity;logic" 1)
expect("${report}" "upgrades;scale;shown" 0)
expect("${report}" "hole;capacity" 40)  # 20, and one capacity level of 20
expect("${summary}" "totals;upgrades;Speed;gold" 1)
expect("${summary}" "totals;upgrades;Capacity;video" 1)
expect("${summary}" "totals;upgrades;total" 2)
expect("${summary}" "totals;ads;rewarded" 1)
expect("${summary}" "totals;goldSpent" 50)
string(JSON gold GET "${report}" gold)
message(STATUS "speed bought with gold, capacity with a video; ${gold} gold left")
