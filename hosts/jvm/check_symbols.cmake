# Checks that a shared library defines exactly the host's native methods and JNI_OnLoad.
set(expected
    Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnRewardADLoaded
    Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnRewardAdFailedToLoad
    Java_com_sdk_quorvex_QuorvexRewardedAdmob_QuorvexOnUserEarnedReward
    Java_org_velmar_cpp_AppActivity_rewardAvailiable
    Java_org_velmar_cpp_AppActivity_rewardClose
    Java_org_velmar_cpp_AppActivity_rewardCompleted
    Java_org_velmar_cpp_BannerAd_onAdClickedBannerNative
    Java_org_velmar_cpp_BannerAd_onAdClosedBannerNative
    Java_org_velmar_cpp_BannerAd_onAdFailedToLoadBannerNative
    Java_org_velmar_cpp_BannerAd_onAdImpressionBannerNative
    Java_org_velmar_cpp_BannerAd_onAdLoadedBannerNative
    Java_org_velmar_cpp_BannerAd_onAdOpenedBannerNative
    JNI_OnLoad)
execute_process(COMMAND "${NM}" -D --defined-only "${LIB}" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(functions)
foreach(line ${lines})
  # "ADDRESS TYPE NAME"; absolute symbols (A) only name symbol versions.
  if(line MATCHES "^[0-9a-f]* *([A-Za-z]) ([^ @]+)" AND NOT CMAKE_MATCH_1 STREQUAL "A")
    list(APPEND functions "${CMAKE_MATCH_2}")
  endif()
endforeach()
list(SORT functions)
list(SORT expected)
if(NOT functions STREQUAL expected)
  message(FATAL_ERROR "exported symbols differ.\nexpected: ${expected}\nfound: ${functions}")
endif()
message(STATUS "exported symbols: the 13 expected")
