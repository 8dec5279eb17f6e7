# The overview page (view model, window, edit window, command) and the plug-in library.
add_library(deptsurvey_page STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyViewModel.h
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyViewModel.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyViewModelImages.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyViewModelExport.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyViewModelSupport.h
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyEditWindow.h
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyEditWindow.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyImageFiles.h
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyImageFiles.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyClashDialog.h
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyClashDialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyConflictDialog.h
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyConflictDialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyQuestionScene.h
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyQuestionScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyImgViewer.h
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/DeptSurveyImgViewer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/CDeptSurveyWidget.h
  ${CMAKE_CURRENT_SOURCE_DIR}/UI/CDeptSurveyWidget.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DeptSurveyCmd.h
  ${CMAKE_CURRENT_SOURCE_DIR}/DeptSurveyCmd.cpp
)
set_target_properties(deptsurvey_page PROPERTIES
  POSITION_INDEPENDENT_CODE ON
  AUTOMOC ON
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(deptsurvey_page PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/UI)
target_link_libraries(deptsurvey_page PUBLIC
  deptsurvey_ui deptsurvey_export deptsurvey_records deptsurvey_jobs hostframe
  Qt5::Core Qt5::Concurrent Qt5::Gui Qt5::Widgets Qt5::Qml Qt5::Quick)

if(TARGET deptsurvey_mgr)
  add_library(VeriZireruv SHARED ${CMAKE_CURRENT_SOURCE_DIR}/DeptSurveyPlugin.cpp)
  set_target_properties(VeriZireruv PROPERTIES
    OUTPUT_NAME VeriZireruv
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # The QML and icon resources are compiled in, and only the two entry points are exported.
  target_sources(VeriZireruv PRIVATE $<TARGET_OBJECTS:deptsurvey_qml>)
  target_link_libraries(VeriZireruv PRIVATE
    deptsurvey_page deptsurvey_export deptsurvey_ui deptsurvey_mgr deptsurvey_jobs hostframe restclient)
  target_link_options(VeriZireruv PRIVATE "LINKER:--exclude-libs,ALL" "LINKER:--no-undefined"
    "LINKER:--version-script=${CMAKE_CURRENT_SOURCE_DIR}/DeptSurveyPlugin.map")
  set_property(TARGET VeriZireruv APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/DeptSurveyPlugin.map)
endif()
