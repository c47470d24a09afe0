# text drawing sources are listed here
