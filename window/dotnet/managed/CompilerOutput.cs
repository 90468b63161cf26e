// mcs's error-stream lines read into compiler messages the way the CodeDom provider reads
// them (the same patterns and rules), so that a report has the child-process compile's form.
using System;
using System.CodeDom.Compiler;
using System.IO;
using System.Text.RegularExpressions;

namespace Orvex.Dotnet {

public static class CompilerOutput {
  const RegexOptions Options = RegexOptions.ExplicitCapture | RegexOptions.IgnorePatternWhitespace;

  static readonly Regex MessageLine = new Regex(@"
      ^
      (\s*(?<file>[^\(]+)                          # file (optional)
       (\((?<line>\d*)(,(?<column>\d*[\+]*))?\))?  # line and column (optional)
       :\s+)?
      (?<level>\w+)                                # error or warning
      \s+
      (?<number>[^:]*\d)                           # CS1234
      :
      \s*
      (?<message>.*)$", Options);

  static readonly Regex RelatedSymbolLine =
      new Regex(@"\(Location\ of\ the\ symbol\ related\ to\ previous\ (warning|error)\)", Options);

  // Every message of an output, in order; lines that carry none are skipped.
  public static CompilerErrorCollection ParseOutput(string output) {
    var messages = new CompilerErrorCollection();
    using (var reader = new StringReader(output ?? "")) {
      for (string line; (line = reader.ReadLine()) != null;) {
        CompilerError message = ParseLine(line);
        if (message != null) messages.Add(message);
      }
    }
    return messages;
  }

  // One line: a message, or null for a line without one (empty, a banner, the location of a
  // symbol named by the previous message). A line of another shape is taken whole as an error.
  public static CompilerError ParseLine(string line) {
    if (line.Length == 0 || line.StartsWith("BETA", StringComparison.Ordinal)) return null;
    var message = new CompilerError();
    Match match = MessageLine.Match(line);
    if (!match.Success) {
      if (RelatedSymbolLine.IsMatch(line)) return null;
      message.ErrorText = line;
      message.IsWarning = false;
      message.ErrorNumber = "";
      return message;
    }
    if (match.Groups["file"].Value.Length != 0) message.FileName = match.Groups["file"].Value;
    if (match.Groups["line"].Value.Length != 0) message.Line = Int32.Parse(match.Groups["line"].Value);
    if (match.Groups["column"].Value.Length != 0)
      message.Column = Int32.Parse(match.Groups["column"].Value.Trim('+'));
    string level = match.Groups["level"].Value;
    if (level == "warning")
      message.IsWarning = true;
    else if (level != "error")
      return null;
    message.ErrorNumber = match.Groups["number"].Value;
    message.ErrorText = match.Groups["message"].Value;
    return message;
  }
}

}  // namespace Orvex.Dotnet
