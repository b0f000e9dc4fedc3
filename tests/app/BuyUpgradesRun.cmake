# A scripted headless run on the shipped game (tests/fixtures/app/BuyUpgrades.json): the first touch
# starts level 1, the development key M drops 100 money bundles of 1 gold at the sell point, the hole
# drives up and sweeps the pile, then into the upgrade zone, where a tap on the speed card buys that
# upgrade with gold (50) and one on the capacity card, with too little gold left, buys it with a
# rewarded video of the desktop ad simulator (1 s, watched to the end). The same run without the two
# taps is the control: the report of the first must show both levels and exactly one price less gold
# than the control's (the video cost nothing).
#
#   cmake -DHOLE=<hole> -DINPUT=<script> -DWORK=<folder> -P BuyUpgradesRun.cmake
set(kTaps "\"frame\": 13(16|18|56|58),")  # the two taps' events: down and up on each card

function(run name script)
  set(data "${WORK}/${name}")
  file(MAKE_DIRECTORY "${data}")
  file(WRITE "${data}/RavSDKPlug.json" "{ \"videoSeconds\": 1, \"watchToEnd\": true }\n")
  execute_process(
    COMMAND "${HOLE}" --headless --frames 2000 --input "${script}" --report "${data}/report.json"
            --data-dir "${data}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "hole exited with ${status}:\n${out}")
  endif()
  file(READ "${data}/report.json" report)
  set(${name} "${report}" PARENT_SCOPE)
endfunction()

function(expect report path wanted)
  string(JSON got GET "${report}" ${path})
  if(NOT got STREQUAL wanted)
    string(REPLACE ";" "." where "${path}")
    message(FATAL_ERROR "${where} is ${got}, not ${wanted}; the report:\n${report}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(READ "${INPUT}" script)
string(REGEX MATCHALL "[^\n]*${kTaps}[^\n]*\n" taps "${script}")
list(LENGTH taps count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "the script has ${count} tap events of the two cards, not 4")
endif()
string(REGEX REPLACE "[^\n]*${kTaps}[^\n]*\n" "" untapped "${script}")
string(REGEX REPLACE ",(\n] })" "\\1" untapped "${untapped}")
file(WRITE "${WORK}/control.json" "${untapped}")

run(bought "${INPUT}")
run(control "${WORK}/control.json")
foreach(kind speed scale capacity)
  expect("${control}" "upgrades;${kind};shown" 0)
endforeach()
expect("${bought}" "upgrades;speed;shown" 1)
expect("${bought}" "upgrades;speed;logic" 1)
expect("${bought}" "upgrades;capacity;shown" 1)
expect("${bought}" "upgrades;capacity;logic" 1)
expect("${bought}" "upgrades;scale;shown" 0)
expect("${bought}" "hole;capacity" 40)  # 20, and one capacity level of 20
string(JSON gold GET "${bought}" gold)
string(JSON without GET "${control}" gold)
math(EXPR spent "${without} - ${gold}")
if(NOT spent EQUAL 50)
  message(FATAL_ERROR "${gold} gold left against ${without} without the taps: ${spent} spent, not 50")
endif()
message(STATUS "speed bought with gold, capacity with a video: ${gold} gold left, ${without} without")
