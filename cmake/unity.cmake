# Each target compiles its sources in batches of a few neighbouring files (unity build): the headers and the
# inline code they share are compiled once per batch instead of once per file, which takes most of the
# compiler's time. Names local to a file (anonymous namespaces, static functions, file-scope using) must
# therefore not clash with those of its neighbours. A file that clashes is best given distinct names; until
# then it is listed in QOR_COMPILE_ALONE below and compiled on its own.
option(QOR_UNITY "Compile each target's sources in batches (unity build)" ON)
if(QOR_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# Paths from the repository top.
set(QOR_COMPILE_ALONE
  basic/main_window/kap_wnd_navigation.cpp
  basic/parameters/para_wnd.cpp
  basic/search/tsuch_wnd.cpp
  common/article/raw_material_articles.cpp
  common/calc/called_positions.cpp
  common/dataservice/connect/data_folder_change.cpp
  common/dataservice/connect/download_lists.cpp
  common/dataservice/import/service_import.cpp
  common/dataservice/pages/page_reader.cpp
  common/dataservice/update/data_package.cpp
  common/dataservice/update/update_check.cpp
  common/demo/eight_character_catalogue.cpp
  common/demo/generated_catalogue.cpp
  common/domain/whole_text.cpp
  common/domain/whole_text_tables.cpp
  common/export/formats/norm0196_export.cpp
  common/export/formats/qor87_export.cpp
  common/export/formats/zvehnorm1094_export.cpp
  common/export/formats/zvehnorm2000_export.cpp
  common/export/run/generation_run.cpp
  common/import/catalogue/eldanorm0196_import.cpp
  common/import/catalogue/eldanorm2000_import.cpp
  common/import/catalogue/zvehnorm0196_import.cpp
  common/import/catalogue/zvehnorm0196_lines.cpp
  common/import/catalogue/zvehnorm2000_header.cpp
  common/import/catalogue/zvehnorm2000_records.cpp
  common/import/wholesaler/wholesaler_eldanorm.cpp
  common/norm/norm2000_text.cpp
  common/project/prj_project_write.cpp
  common/project/project_excel.cpp
  common/project/project_head.cpp
  common/project/project_print.cpp
  common/search/search_runs.cpp
  common/settings/settings_load.cpp
  common/tables/table_objects.cpp
  common/texts/text_form.cpp
  common/texts/text_replace.cpp
  converter/header/vk_model.cpp
  converter/pages/csv_page.cpp
  converter/pages/datanorm_page.cpp
  converter/pages/gaeb_page.cpp
  converter/pages/rire_page.cpp
  dbf/dbf_header.cpp
  dbf/ntx_index.cpp
  platform/locked_rewrite.cpp
  settings/wages/lomopara_wnd.cpp
  tests/common/catalog/reorg_kill_test.cpp
  tests/common/catalog/reorg_test.cpp
  tests/common/catalog/table_check_only_test.cpp
  tests/common/catalog/table_check_test.cpp
  tests/common/catalog/table_delete_test.cpp
  tests/common/dataservice/pages/json_object_test.cpp
  tests/common/dataservice/update/update_notice_test.cpp
  tests/common/export/formats/zvehnorm1094_export_test.cpp
  tests/common/export/lists/list_exports_test.cpp
  tests/common/export/run/version_state_test.cpp
  tests/common/import/catalogue/eldanorm2000_import_test.cpp
  tests/common/import/catalogue/norm2000_round_trip_test.cpp
  tests/common/import/catalogue/zvehnorm2000_demo_test.cpp
  tests/common/import/run/import_routing_test.cpp
  tests/common/import/wholesaler/wholesaler_import_test.cpp
  tests/common/norm/eldanorm2000_writer_test.cpp
  tests/common/norm/gaeb90_writer_test.cpp
  tests/common/norm/gaebxml_writer_test.cpp
  tests/common/norm/norm2000_builder_test.cpp
  tests/common/norm/norm2000_golden_test.cpp
  tests/common/norm/norm_writer_peer_test.cpp
  tests/common/norm/qor87_writer_test.cpp
  tests/common/norm/zvehnorm1094_writer_test.cpp
  tests/common/norm/zvehnorm2000_writer_test.cpp
  tests/common/project/project_print_test.cpp
  tests/converter/pages/gaeb_page_model_test.cpp
  tests/dbf/planted_link_test.cpp
  tests/dbf/table_batch_test.cpp
  tests/dbf/table_flush_crash_test.cpp
  tests/dbf/table_pack_test.cpp
  tests/dbf/table_put_strings_test.cpp
  tests/viewer/help_pages_test.cpp
  tests/viewer/text/verkn_wnd_test.cpp
  ui/windows/schnell_wnd.cpp
  ui/windows/single_entry.cpp
  viewer/article/kuprech_wnd.cpp
  viewer/article/rechbau_wnd.cpp
  viewer/calculation/postree_wnd.cpp
  viewer/import/normein_wnd.cpp
  viewer/project/kopf_wnd.cpp
  viewer/project/proj_wnd.cpp
  viewer/project/przeile_wnd.cpp
  viewer/search/matsuch_wnd.cpp
  viewer/text/memo_wnd.cpp
)

# Marks the listed files in the folder whose CMake file made their target (the nearest one above the file).
function(qor_apply_compile_alone)
  foreach(file ${QOR_COMPILE_ALONE})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${file})
      message(AUTHOR_WARNING "cmake/unity.cmake lists ${file}, which does not exist")
      continue()
    endif()
    get_filename_component(folder ${CMAKE_SOURCE_DIR}/${file} DIRECTORY)
    while(NOT EXISTS ${folder}/CMakeLists.txt)
      get_filename_component(folder ${folder} DIRECTORY)
    endwhile()
    get_directory_property(made DIRECTORY ${CMAKE_SOURCE_DIR} SUBDIRECTORIES)
    if(folder IN_LIST made)
      set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} DIRECTORY ${folder}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
