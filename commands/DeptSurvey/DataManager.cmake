# Page work as jobs: steps posted to the UI thread, their panels' busy state, cancellation.
# Shared by the data manager (its asynchronous forms) and the view model.
add_library(deptsurvey_jobs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Jobs/UiPost.h
  ${CMAKE_CURRENT_LIST_DIR}/Jobs/PoolTask.h
  ${CMAKE_CURRENT_LIST_DIR}/Jobs/PanelBusy.h ${CMAKE_CURRENT_LIST_DIR}/Jobs/PanelBusy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Jobs/JobRunner.h ${CMAKE_CURRENT_LIST_DIR}/Jobs/JobRunner.cpp)
set_target_properties(deptsurvey_jobs PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC ON)
target_include_directories(deptsurvey_jobs PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/Jobs)
target_link_libraries(deptsurvey_jobs PUBLIC cpprestsdk::cpprest hostframe Qt5::Core)

# The data manager and the context that configures the REST client from the host.
add_library(deptsurvey_mgr STATIC
  ${CMAKE_CURRENT_LIST_DIR}/RestClientContext.h ${CMAKE_CURRENT_LIST_DIR}/RestClientContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeptSurveyMgr.h ${CMAKE_CURRENT_LIST_DIR}/DeptSurveyMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WideText.h ${CMAKE_CURRENT_LIST_DIR}/WideText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SizeText.h ${CMAKE_CURRENT_LIST_DIR}/SizeText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CacheFileName.h ${CMAKE_CURRENT_LIST_DIR}/CacheFileName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineStore.h ${CMAKE_CURRENT_LIST_DIR}/OfflineStore.cpp
)
set_target_properties(deptsurvey_mgr PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(deptsurvey_mgr PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(deptsurvey_mgr PUBLIC deptsurvey_records restclient hostframe deptsurvey_jobs Qt5::Core PRIVATE OpenSSL::SSL OpenSSL::Crypto)
# cpprestsdk's U() macro clashes with Boost template parameters; nothing here needs it.
target_compile_definitions(deptsurvey_mgr PRIVATE _TURN_OFF_PLATFORM_STRING)
