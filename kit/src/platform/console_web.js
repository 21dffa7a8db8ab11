// The runtime's reads of standard input go to the kit's terminal
// (console_web.cpp) on the thread that reads, which may wait there; every
// other descriptor is read as the runtime reads it, on the browser's thread
// where its files are. A library for emcc's --js-library, which the kit's
// link options give every program.
mergeInto(LibraryManager.library, {
  // The environment, which the page sets from its query before the program
  // starts: in every program, one that never calls getenv too.
  bgi_web_environment__deps: ['$ENV'],
  bgi_web_environment: function() {
    return ENV;
  },
  bgi_file_read__deps: ['$SYSCALLS', '$FS'],
  bgi_file_read__proxy: 'sync',
  bgi_file_read__sig: 'iiiii',
  bgi_file_read: function(fd, iov, iovcnt, pnum) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      HEAP32[pnum >> 2] = SYSCALLS.doReadv(stream, iov, iovcnt);
      return 0;
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
  },
  // Not proxied: standard input is read on the reading thread itself.
  fd_read__proxy: '',
  fd_read__deps: ['bgi_file_read'],
  fd_read__sig: 'iiiii',
  fd_read: function(fd, iov, iovcnt, pnum) {
    if (fd == 0) return Module['_bgi_web_read_input'](iov, iovcnt, pnum);
    return _bgi_file_read(fd, iov, iovcnt, pnum);
  }
});
