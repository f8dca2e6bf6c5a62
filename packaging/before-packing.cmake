# Run by cpack once the files to pack are staged (CPACK_PRE_BUILD_SCRIPTS):
# every staged folder gets 0755, whatever the umask made it. Files and
# programs are installed with modes of their own.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}" DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
